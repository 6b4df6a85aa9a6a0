#include "fit/CurveFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <boost/math/distributions/students_t.hpp>
#include <ceres/ceres.h>

#include "cell/Physics.h"
#include "fit/DiodeCurrent.h"
#include "fit/FitError.h"
#include "fit/InitialEstimate.h"
#include "numbertext/ReportNumber.h"

namespace {

constexpr std::size_t kUnknowns = 5;
constexpr std::size_t kLeastPoints = 6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Jo and n are left open when their 95 % interval spans more than this
// factor either way: such a value says nothing.
constexpr double kOpenFactor = 10;

// The fit's unknowns, each of order one whatever the cell:
//   x[0] = ln Io, x[1] = Iph/Is, x[2] = Rs·Is/Vs, x[3] = G·Vs/Is, x[4] = ln n,
// with Is the largest |I| of the data and Vs the largest |V|. Logarithms keep
// Io and n positive and make their steps relative; Rs and G are kept >= 0
// by bounds, so that Rs = 0 and Rsh = ∞ (G = 0) can be reached and then
// read as such.
struct TScales {
    double current;        // Is [A]
    double voltage;        // Vs [V]
    double thermalVoltage; // k·T/q [V]
};

template <typename T>
T CellCurrent(double V, const T* x, const TScales& s)
{
    using std::exp;
    const T Io = exp(x[0]);
    const T Iph = x[1] * s.current;
    const T Rs = x[2] * (s.voltage / s.current);
    const T G = x[3] * (s.current / s.voltage);
    const T a = exp(x[4]) * s.thermalVoltage;
    return fitmodel::DiodeCurrent(V, Io, Iph, Rs, G, a);
}

// One point's vertical distance from the curve, in units of Is.
struct TCurrentResidual {
    double V;
    double I;
    TScales scales;

    template <typename T>
    bool operator()(const T* x, T* residual) const
    {
        residual[0] = (CellCurrent(V, x, scales) - I) / scales.current;
        using std::isfinite;
        return isfinite(residual[0]);
    }
};

std::string PointCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " point" : " points"); }

void CheckPoints(std::vector<TCurvePoint>& points)
{
    if (points.size() < kLeastPoints) {
        throw BadData(PointCount(points.size()) + ": the fit of five parameters needs at least 6");
    }
    std::stable_sort(points.begin(), points.end(), [](const auto& p, const auto& q) { return p.V < q.V; });
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].V == points[i - 1].V) {
            const auto [first, second] = std::minmax(points[i - 1].line, points[i].line);
            throw BadData("lines " + std::to_string(first) + " and " + std::to_string(second) +
                          " have the same voltage " + ShortestNumber(points[i].V));
        }
    }
    if (std::all_of(points.begin(), points.end(), [&](const TCurvePoint& p) { return p.I == points.front().I; })) {
        throw BadData("the current is the same at every point: a flat curve shows neither diode nor shunt");
    }
    if (points.back().I < points.front().I) {
        throw BadData("the current falls as the voltage rises: currents counted positive out of the cell "
                      "need --sign source");
    }
    const auto any = [&](auto predicate) { return std::any_of(points.begin(), points.end(), predicate); };
    if (!any([](const TCurvePoint& p) { return p.I < 0; })) {
        throw BadData("no point with negative current: Jph needs the part of the curve where the cell generates");
    }
    if (!any([](const TCurvePoint& p) { return p.V > 0 && p.I < 0; })) {
        throw BadData("no point with V > 0 and I < 0: the curve never crosses the generating quadrant");
    }
}

// Wald-Wolfowitz runs of the residuals' signs in voltage order, as a z score:
// far below zero when the residuals keep one sign over long stretches, that is
// when the curve has a shape the model cannot follow.
double RunsScore(const std::vector<double>& residuals, std::size_t& runs, double& expected)
{
    double plus = 0, minus = 0;
    runs = 0;
    int previous = 0;
    for (const double r : residuals) {
        const int sign = r > 0 ? 1 : r < 0 ? -1 : 0;
        if (sign == 0) continue;
        (sign > 0 ? plus : minus) += 1;
        if (sign != previous) ++runs;
        previous = sign;
    }
    const double n = plus + minus;
    expected = 2 * plus * minus / n + 1;
    const double variance = (expected - 1) * (expected - 2) / (n - 1);
    return variance > 0 ? (static_cast<double>(runs) - expected) / std::sqrt(variance) : 0;
}

} // namespace

double ModelCurrent(const TCellParameters& p, double V)
{
    return fitmodel::DiodeCurrent(V, p.Jo * p.S, p.Jph * p.S, p.Rs, 1 / p.Rsh, p.n * physics::ThermalVoltage(p.T));
}

std::optional<double> NearestIdealityEnd(const TEstimate& n)
{
    // Within 1e-6 of an end n changes no figure in the window's digits.
    if (n.value < 1 && (n.high >= 1 || n.value >= 1 - 1e-6)) return 1.0;
    if (n.value > 2 && (n.low <= 2 || n.value <= 2 * (1 + 1e-6))) return 2.0;
    return std::nullopt;
}

TFitResult FitCurve(std::vector<TCurvePoint> points, double S, double T)
{
    CheckPoints(points);
    const std::size_t N = points.size();

    TScales scales{0, 0, physics::ThermalVoltage(T)};
    for (const TCurvePoint& p : points) {
        scales.current = std::max(scales.current, std::fabs(p.I));
        scales.voltage = std::max(scales.voltage, std::fabs(p.V));
    }
    const TDiodeCell start = EstimateCell(points, scales.thermalVoltage);
    double x[kUnknowns] = {std::log(start.Io), start.Iph / scales.current, start.Rs * scales.current / scales.voltage,
                           start.G * scales.voltage / scales.current, std::log(start.a / scales.thermalVoltage)};

    ceres::Problem problem;
    for (const TCurvePoint& p : points) {
        problem.AddResidualBlock(new ceres::AutoDiffCostFunction<TCurrentResidual, 1, kUnknowns>(
                                     new TCurrentResidual{p.V, p.I, scales}),
                                 nullptr, x);
    }
    problem.SetParameterLowerBound(x, 2, 0.0);
    problem.SetParameterLowerBound(x, 3, 0.0);

    ceres::Solver::Options options;
    options.linear_solver_type = ceres::DENSE_QR;
    options.max_num_iterations = 500;
    options.function_tolerance = 1e-15;
    options.gradient_tolerance = 1e-20;
    options.parameter_tolerance = 1e-15;
    options.num_threads = 1;
    options.logging_type = ceres::SILENT;
    ceres::Solver::Summary summary;
    ceres::Solve(options, &problem, &summary);
    if (summary.termination_type != ceres::CONVERGENCE) {
        throw EFitError(TFitFailure::NotConverged,
                        "the fit did not converge after " + std::to_string(summary.iterations.size() - 1) +
                            " iterations: " + summary.message);
    }

    ceres::Covariance::Options covarianceOptions;
    covarianceOptions.algorithm_type = ceres::DENSE_SVD;
    covarianceOptions.min_reciprocal_condition_number = 1e-24;
    covarianceOptions.num_threads = 1;
    ceres::Covariance covariance(covarianceOptions);
    const std::vector<std::pair<const double*, const double*>> blocks = {{x, x}};
    double c[kUnknowns * kUnknowns];
    if (!covariance.Compute(blocks, &problem) || !covariance.GetCovarianceBlock(x, x, c)) {
        throw BadData("the data cannot tell the five parameters apart (the fit's covariance is singular)");
    }

    TFitResult result;
    result.points = std::move(points);
    result.pointCount = N;
    result.iterations = static_cast<int>(summary.iterations.size()) - 1;

    std::vector<double> residuals;
    double sumSquares = 0;
    for (const TCurvePoint& p : result.points) {
        const double r = CellCurrent(p.V, x, scales) - p.I;
        residuals.push_back(r);
        sumSquares += r * r;
        result.maxResidual = std::max(result.maxResidual, std::fabs(r));
    }
    result.rmsResidual = std::sqrt(sumSquares / static_cast<double>(N));

    // Covariance of the unknowns: (JᵀJ)⁻¹ from Ceres, times the residual
    // variance, in the unknowns' own units.
    const double dof = static_cast<double>(N - kUnknowns);
    const double variance = sumSquares / dof / (scales.current * scales.current);
    const double t = boost::math::quantile(boost::math::students_t(dof), 0.975);
    double sigma[kUnknowns];
    for (std::size_t i = 0; i < kUnknowns; ++i) sigma[i] = std::sqrt(std::max(c[i * kUnknowns + i], 0.0) * variance);

    const double Io = std::exp(x[0]);
    const double Iph = x[1] * scales.current;
    const double Rs = x[2] * scales.voltage / scales.current;
    const double G = x[3] * scales.current / scales.voltage;
    const double n = std::exp(x[4]);
    result.parameters = {S, Io / S, Iph / S, Rs, 1 / G, n, T};

    const auto logarithmic = [&](double value, double s) {
        TEstimate e{value, value * s, value * std::exp(-t * s), value * std::exp(t * s), true};
        e.determined = t * s <= std::log(kOpenFactor);
        return e;
    };
    auto& est = result.estimates;
    est[0] = logarithmic(Io / S, sigma[0]);
    const double IphStd = sigma[1] * scales.current;
    est[1] = {Iph / S, IphStd / S, (Iph - t * IphStd) / S, (Iph + t * IphStd) / S, true};
    const double RsStd = sigma[2] * scales.voltage / scales.current;
    est[2] = {Rs, RsStd, std::max(Rs - t * RsStd, 0.0), Rs + t * RsStd, true};
    const double GStd = sigma[3] * scales.current / scales.voltage;
    const double GLow = G - t * GStd;
    est[3] = {1 / G, GStd / (G * G), 1 / (G + t * GStd), GLow > 0 ? 1 / GLow : kInfinity, GLow > 0};
    est[4] = logarithmic(n, sigma[4]);

    for (std::size_t i = 0; i < kFittedCount; ++i) {
        const TEstimate& e = est[i];
        if (e.determined) continue;
        const std::string name(kFittedNames[i]);
        std::string unit;
        if (!kFittedUnits[i].empty()) unit.append(" ").append(kFittedUnits[i]);
        if (std::isinf(e.high)) {
            result.warnings.push_back(name + " is not determined by the data (1/" + name + " cannot be told from 0): " +
                                      name + " > " + ShortText(e.low) + unit + " at 95 %");
        } else {
            result.warnings.push_back(name + " is not determined by the data (its 95 % interval spans " +
                                      ShortText(e.low) + " to " + ShortText(e.high) + unit + "): " + name + " < " +
                                      ShortText(e.high) + unit);
        }
    }
    if (const std::optional<double> end = NearestIdealityEnd(est[4])) {
        result.warnings.push_back("n = " + ShortestNumber(n) + " lies outside 1 to 2, which the window refuses; " +
                                  ShortestNumber(*end) + " lies within its 95 % interval or 1e-6 of it, so the check sweeps with n = " +
                                  ShortestNumber(*end));
    } else if (n < 1 || n > 2) {
        result.warnings.push_back("n = " + ShortestNumber(n) + " lies outside 1 to 2, which the window refuses (95 %: " +
                                  ShortText(est[4].low) + " to " + ShortText(est[4].high) + ")");
    }
    std::size_t runs = 0;
    double expectedRuns = 0;
    if (RunsScore(residuals, runs, expectedRuns) < -3 && result.rmsResidual > 1e-4 * scales.current) {
        result.warnings.push_back("the residuals keep one sign over long stretches (" + std::to_string(runs) +
                                  " runs where about " + std::to_string(std::lround(expectedRuns)) +
                                  " are expected): the single-diode model does not describe this curve (a kink, "
                                  "a second diode, a barrier?), so its values and intervals are not to be trusted");
    }
    return result;
}
