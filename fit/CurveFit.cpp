#include "fit/CurveFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <Eigen/SVD>
#include <boost/math/distributions/students_t.hpp>

#include "cell/Physics.h"
#include "fit/BoundedLeastSquares.h"
#include "fit/CurveSign.h"
#include "fit/DiodeCurrent.h"
#include "fit/FitError.h"
#include "fit/InitialEstimate.h"
#include "fit/VoltageGroups.h"

namespace {

constexpr std::size_t kLeastPoints = 6;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Jo and n are left open when their 95 % interval spans more than this
// factor either way: such a value says nothing.
constexpr double kOpenFactor = 10;

// Above this many points the fit first runs on an even selection of this
// many, whose minimum lies close to that of all, so that the passes over all
// points are few.
constexpr std::size_t kSelectionPoints = 2048;

// The fit ends where a Gauss-Newton step would lower the sum of squares by
// less than this share of it (the RMS is then within half of it of its
// minimum), or by less than the residuals' rounding noise can hide: a few
// units in the last place of the largest current (Is), for each point. The
// selection's minimum needs less.
constexpr double kRelativeDecrement = 1e-13;
constexpr double kSelectionDecrement = 1e-9;
// The first damping of the fit of all points from the selection's minimum,
// which lies close to theirs: all but a Gauss-Newton step.
constexpr double kNearDamping = 1e-9;
constexpr double kResidualNoise = 2 * std::numeric_limits<double>::epsilon();

// Singular values of the Jacobian (in the unknowns below) further apart than
// this leave the covariance undefined: the data cannot tell the parameters
// apart.
constexpr double kLeastReciprocalCondition = 1e-12;

// The fit's unknowns, each of order one whatever the cell:
//   x[0] = ln Io, x[1] = Iph/Is, x[2] = Rs·Is/Vs, x[3] = G·Vs/Is, x[4] = ln n,
// with Is the largest |I| of the data and Vs the largest |V| of one cell.
// Logarithms keep Io and n positive and make their steps relative; Rs and G
// are kept >= 0 by bounds, so that Rs = 0 and Rsh = ∞ (G = 0) can be reached
// and then read as such.
enum TUnknown { kLogIo, kPhotocurrent, kSeries, kShunt, kLogIdeality };

struct TScales {
    double current;        // Is [A]
    double voltage;        // Vs [V], of one cell
    double thermalVoltage; // k·T/q [V]
    double cells;          // in series: the data's voltages are this many cells'
};

struct TDiodeUnknowns {
    double Io, Iph, Rs, G, a;
};

TDiodeUnknowns DiodeOf(const lsq::TVector& x, const TScales& s)
{
    return {std::exp(x[kLogIo]), x[kPhotocurrent] * s.current, x[kSeries] * (s.voltage / s.current),
            x[kShunt] * (s.current / s.voltage), std::exp(x[kLogIdeality]) * s.thermalVoltage};
}

// Neumaier's compensated sum: the sum of squares of a million residuals to
// the last bits, so that the small reductions near the minimum are measured.
class TCompensatedSum {
public:
    void Add(double value)
    {
        const double sum = sum_ + value;
        compensation_ += std::fabs(sum_) >= std::fabs(value) ? (sum_ - sum) + value : (value - sum) + sum_;
        sum_ = sum;
    }
    double Total() const { return sum_ + compensation_; }

private:
    double sum_ = 0;
    double compensation_ = 0;
};

// Each point's residual (model − measured current, in units of Is) and its
// derivatives in the unknowns, from the implicit function theorem on the
// cell's equation F(I) = Io·(exp(u/a) − 1) + u·G − Iph − I = 0, u = V − Rs·I:
// dI/dθ = (∂F/∂θ)/Q with Q = 1 + Rs·(D/a + G) and D = Io·exp(u/a).
template <typename TPoints>
bool AddResiduals(const TPoints& points, const TScales& s, const lsq::TVector& x, TStreamedQr& rows, double& sumSquares)
{
    const TDiodeUnknowns d = DiodeOf(x, s);
    TCompensatedSum sum;
    for (const TCurvePoint& p : points) {
        const double v = p.V / s.cells;
        const fitmodel::TDiodeCurrent m = fitmodel::DiodeCurrent(v, d.Io, d.Iph, d.Rs, d.G, d.a);
        if (!std::isfinite(m.I)) return false;
        const double r = (m.I - p.I) / s.current;
        const double D = (1 + d.Rs * d.G) * m.diode;
        const double u = v - d.Rs * m.I;
        const double Q = 1 + d.Rs * (D / d.a + d.G);
        const double perQ = 1 / (Q * s.current);
        rows.Add({(D - d.Io) * perQ, -s.current * perQ, -m.I * (D / d.a + d.G) * (s.voltage / s.current) * perQ,
                  u * (s.current / s.voltage) * perQ, -D * u / d.a * perQ},
                 r);
        sum.Add(r * r);
    }
    sumSquares = sum.Total();
    return true;
}

[[noreturn]] void Refuse(TFitRefusal refusal) { throw EFitError(std::move(refusal)); }

// What the checks before the fit need from the sorted points.
struct TSurvey {
    std::size_t voltages = 0;            // distinct
    std::size_t repeatedVoltages = 0;    // with more than one point
    double lowest = 0, lowestMean = 0;   // lowest voltage [V] and its mean current [A]
    double highest = 0, highestMean = 0; // highest voltage and its mean current
    bool generating = false;             // some point with V > 0 and I < 0
    bool sameCurrent = true;
    // The voltages next to 0 V on either side, for the current at 0 V.
    bool belowZero = false, aboveZero = false;
    TCurvePoint lastNotPositive{}, firstPositive{};
};

TSurvey Survey(const TCurvePoints& points)
{
    TSurvey survey;
    for (const TCurvePoint& p : points) {
        survey.generating = survey.generating || (p.V > 0 && p.I < 0);
        survey.sameCurrent = survey.sameCurrent && p.I == points.front().I;
    }
    ForEachVoltage(points, [&](double V, double mean, std::size_t count) {
        if (survey.voltages == 0) survey.lowest = V, survey.lowestMean = mean;
        survey.highest = V, survey.highestMean = mean;
        ++survey.voltages;
        if (count > 1) ++survey.repeatedVoltages;
        if (V <= 0) survey.belowZero = true, survey.lastNotPositive = {V, mean};
        if (V > 0 && !survey.aboveZero) survey.aboveZero = true, survey.firstPositive = {V, mean};
    });
    return survey;
}

// Refuses points the fit cannot take; returns whether the curve is dark.
// `falls`: CurrentFalls of the points, the one test of the sign convention,
// which the window also reads curves by.
bool CheckPoints(const TSurvey& survey, bool falls)
{
    if (survey.voltages == 1) Refuse({.kind = TFitRefusalKind::SameVoltage, .value = survey.lowest});
    if (survey.sameCurrent) Refuse({.kind = TFitRefusalKind::FlatCurve});
    if (falls) {
        Refuse({.kind = TFitRefusalKind::CurrentFalls, .value = survey.lowestMean, .other = survey.highestMean});
    }
    if (survey.generating) return false;
    // No generating point: a dark curve passes through 0 A at 0 V. A lit
    // curve measured without its generating part still carries about −Iph
    // there, as far below 0 as at its lowest voltage.
    if (survey.lowest < 0 && survey.lowestMean < 0 && survey.belowZero && survey.aboveZero) {
        const TCurvePoint& p = survey.lastNotPositive;
        const TCurvePoint& q = survey.firstPositive;
        const double atZero = p.I + (q.I - p.I) * (0 - p.V) / (q.V - p.V);
        if (atZero < survey.lowestMean / 2) Refuse({.kind = TFitRefusalKind::LitWithoutGenerating, .value = atZero});
    }
    return true;
}

// `count` points spread evenly over the sorted points: the j-th at index j·N/count.
std::vector<TCurvePoint> Selection(const TCurvePoints& points, std::size_t count)
{
    std::vector<TCurvePoint> selection;
    selection.reserve(count);
    for (std::size_t j = 0; j < count; ++j) selection.push_back(points[j * points.size() / count]);
    return selection;
}

// One cell's mean current at each voltage.
template <typename TPoints>
std::vector<TCurvePoint> CellMeans(const TPoints& points, double cells)
{
    std::vector<TCurvePoint> means;
    ForEachVoltage(points, [&](double V, double mean, std::size_t) { means.push_back({V / cells, mean}); });
    return means;
}

// Wald-Wolfowitz runs of the residuals' signs in voltage order, as a z score:
// far below zero when the residuals keep one sign over long stretches, that is
// when the curve has a shape the model cannot follow. Residuals below a tenth
// of the RMS are passed over: they say nothing of the shape, and where the
// noise grows with the current (a dark curve over decades) the small
// currents' residuals would keep their sign by the rounding of the data alone.
double RunsScore(const std::vector<double>& residuals, double rms, std::size_t& runs, double& expected)
{
    double plus = 0, minus = 0;
    runs = 0;
    int previous = 0;
    for (const double r : residuals) {
        const int sign = r >= rms / 10 ? 1 : r <= -rms / 10 ? -1 : 0;
        if (sign == 0) continue;
        (sign > 0 ? plus : minus) += 1;
        if (sign != previous) ++runs;
        previous = sign;
    }
    const double n = plus + minus;
    expected = n > 0 ? 2 * plus * minus / n + 1 : 0;
    const double variance = n > 1 ? (expected - 1) * (expected - 2) / (n - 1) : 0;
    return variance > 0 ? (static_cast<double>(runs) - expected) / std::sqrt(variance) : 0;
}

TEstimate TimesCells(TEstimate e, double cells)
{
    e.value *= cells;
    e.stderr *= cells;
    e.low *= cells;
    e.high *= cells;
    return e;
}

// Whether every number a report shows of the estimate is a double: the
// value and, when determined, the standard error and both interval ends;
// when not determined, the lower end and an upper end that may be +∞ (the
// reports then show the lower end as a bound, or else the upper one).
bool Reportable(const TEstimate& e)
{
    if (e.fixed) return std::isfinite(e.value);
    if (e.determined)
        return std::isfinite(e.value) && std::isfinite(e.stderr) && std::isfinite(e.low) && std::isfinite(e.high);
    return std::isfinite(e.low) && (std::isfinite(e.high) || e.high == kInfinity);
}

// Refuses a result that no report could show: some number beyond the double
// range, or Jo or Jph, divided by the area, below the normal doubles.
void CheckReportable(const TFitResult& result, double S)
{
    const auto refuse = [S](TFitted parameter) {
        Refuse({.kind = TFitRefusalKind::BeyondDoubleRangeResult, .value = S, .parameter = parameter});
    };
    for (const TFitted parameter : kFittedParameters) {
        if (!Reportable(EstimateOf(result, parameter))) refuse(parameter);
    }
    if (!Reportable(result.moduleRs)) refuse(TFitted::Rs);
    if (!Reportable(result.moduleRsh)) refuse(TFitted::Rsh);
    for (const TFitted perArea : {TFitted::Jo, TFitted::Jph}) {
        const double value = EstimateOf(result, perArea).value;
        if (value != 0 && !std::isnormal(value)) refuse(perArea);
    }
}

void AddWarnings(TFitResult& result, bool dark, double rmsLimit, const std::vector<double>& meanResiduals)
{
    auto& warnings = result.warnings;
    if (dark) warnings.push_back({.kind = TFitWarningKind::DarkCurve});
    for (const TFitted parameter : kFittedParameters) {
        const TEstimate& e = EstimateOf(result, parameter);
        if (e.determined) continue;
        const auto kind = std::isinf(e.high) ? TFitWarningKind::ReciprocalOpen : TFitWarningKind::IntervalOpen;
        warnings.push_back({.kind = kind, .parameter = parameter, .low = e.low, .high = e.high});
    }
    const TEstimate& n = EstimateOf(result, TFitted::n);
    if (const std::optional<double> end = NearestIdealityEnd(n)) {
        warnings.push_back(
            {.kind = TFitWarningKind::IdealityNearRange, .parameter = TFitted::n, .value = n.value, .end = *end});
    } else if (n.value < 1 || n.value > 2) {
        warnings.push_back({.kind = TFitWarningKind::IdealityOutsideRange,
                            .parameter = TFitted::n,
                            .value = n.value,
                            .low = n.low,
                            .high = n.high});
    }
    std::size_t runs = 0;
    double expectedRuns = 0;
    if (RunsScore(meanResiduals, result.rmsResidual, runs, expectedRuns) < -3 && result.rmsResidual > rmsLimit) {
        const auto expected = static_cast<std::size_t>(std::lround(expectedRuns));
        warnings.push_back({.kind = TFitWarningKind::ResidualRuns, .runs = runs, .expectedRuns = expected});
    }
}

// ---- The fit's stages --------------------------------------------------------

// Where the search starts and what it works in.
struct TStart {
    TScales scales;
    // Above kSelectionPoints points, the even selection the search first runs
    // on; empty otherwise.
    std::vector<TCurvePoint> selection;
    lsq::TVector x; // the start, in the unknowns
    lsq::TBounds bounds;
};

// Takes the sorted points, checked, and whether they are dark; gives the
// unknowns' scales from the points, the bounds (Jph fixed at 0 for a dark
// curve) and the start from the curve's shape alone (EstimateCell, on the
// selection when there is one). Throws EFitError (NoDiodeTurnOn).
TStart Start(const TCurvePoints& points, const TFitGiven& given, bool dark)
{
    const double cells = given.cells;
    TStart start{{0, 0, physics::ThermalVoltage(given.T), cells}, {}, {}, {}};
    TScales& scales = start.scales;
    for (const TCurvePoint& p : points) {
        scales.current = std::max(scales.current, std::fabs(p.I));
        scales.voltage = std::max(scales.voltage, std::fabs(p.V) / cells);
    }
    if (points.size() > kSelectionPoints) start.selection = Selection(points, kSelectionPoints);
    const TDiodeCell cell = start.selection.empty()
                                ? EstimateCell(CellMeans(points, cells), scales.thermalVoltage, dark)
                                : EstimateCell(CellMeans(start.selection, cells), scales.thermalVoltage, dark);
    start.x << std::log(cell.Io), cell.Iph / scales.current, cell.Rs * scales.current / scales.voltage,
        cell.G * scales.voltage / scales.current, std::log(cell.a / scales.thermalVoltage);
    start.bounds = {lsq::TBound::Free, dark ? lsq::TBound::Fixed : lsq::TBound::Free, lsq::TBound::NonNegative,
                    lsq::TBound::NonNegative, lsq::TBound::Free};
    return start;
}

struct TFound {
    lsq::TMinimum minimum;
    int iterations = 0;          // over both passes
    std::size_t evaluations = 0; // of the model at one point, over both passes
};

// Takes the points and the start; gives the least-squares minimum over all
// points, searched first on the selection when there is one (whose minimum,
// reached or not, only moves the start). Throws EFitError:
// ModelBeyondDoubleRange when the model is not finite at the start,
// NotConverged at the work limit or when no step lowers the sum.
TFound Minimise(const TCurvePoints& points, const TStart& start, const TFitLimits& limits)
{
    const TScales& scales = start.scales;
    lsq::TSettings settings;
    settings.residualNoise = kResidualNoise;
    settings.bounds = start.bounds;
    lsq::TWorkBudget budget(limits.evaluationsPerPoint * points.size());
    TFound found;
    lsq::TVector x = start.x;
    if (!start.selection.empty()) {
        settings.residuals = start.selection.size();
        settings.relativeDecrement = kSelectionDecrement;
        const lsq::TMinimum coarse =
            lsq::Minimize([&](const lsq::TVector& at, TStreamedQr& rows,
                              double& sum) { return AddResiduals(start.selection, scales, at, rows, sum); },
                          x, settings, budget);
        found.iterations += coarse.iterations;
        if (coarse.converged) x = coarse.x;
        settings.startDamping = kNearDamping;
    }
    settings.residuals = points.size();
    settings.relativeDecrement = kRelativeDecrement;
    found.minimum = lsq::Minimize([&](const lsq::TVector& at, TStreamedQr& rows,
                                      double& sum) { return AddResiduals(points, scales, at, rows, sum); },
                                  x, settings, budget);
    found.iterations += found.minimum.iterations;
    found.evaluations = budget.Spent();
    if (found.minimum.startNotFinite) {
        Refuse({.kind = TFitRefusalKind::ModelBeyondDoubleRange,
                .value = scales.voltage * scales.cells,
                .other = scales.current});
    }
    if (!found.minimum.converged) {
        Refuse({.kind = TFitRefusalKind::NotConverged,
                .count = static_cast<std::size_t>(found.iterations),
                .limit = limits.evaluationsPerPoint,
                .atLimit = found.minimum.outOfWork});
    }
    return found;
}

// The spread of the fitted unknowns.
struct TSpread {
    // Standard errors, in the unknowns' own units; 0 for one held fixed.
    std::array<double, lsq::kUnknowns> sigma{};
    double t = 0; // Student's t at 97.5 % for N − (unknowns fitted) degrees of freedom
};

// Takes the minimum (its R and sum of squares), the bounds and the number of
// points; gives the standard errors from the covariance (JᵀJ)⁻¹ = (RᵀR)⁻¹
// over the unknowns not held fixed, times the residual variance, and the t
// of their 95 % intervals. Throws EFitError (ParametersIndistinct) when R's
// singular values lie too far apart for a covariance.
TSpread Covariance(const lsq::TMinimum& minimum, const lsq::TBounds& bounds, std::size_t N)
{
    std::vector<int> fitted;
    for (int k = 0; k < lsq::kUnknowns; ++k) {
        if (bounds[static_cast<std::size_t>(k)] != lsq::TBound::Fixed) fitted.push_back(k);
    }
    using TColumns = Eigen::Matrix<double, lsq::kUnknowns, Eigen::Dynamic, 0, lsq::kUnknowns, lsq::kUnknowns>;
    using TSquare = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, lsq::kUnknowns, lsq::kUnknowns>;
    TColumns columns(lsq::kUnknowns, static_cast<Eigen::Index>(fitted.size()));
    for (std::size_t i = 0; i < fitted.size(); ++i)
        columns.col(static_cast<Eigen::Index>(i)) = minimum.R.col(fitted[i]);
    const Eigen::JacobiSVD<TColumns> svd(columns, Eigen::ComputeThinV);
    const auto& singular = svd.singularValues();
    if (!(singular[singular.size() - 1] >= kLeastReciprocalCondition * singular[0]) || !(singular[0] > 0)) {
        Refuse({.kind = TFitRefusalKind::ParametersIndistinct, .count = fitted.size()});
    }
    const TSquare inverse =
        svd.matrixV() * singular.array().square().inverse().matrix().asDiagonal() * svd.matrixV().transpose();

    const double dof = static_cast<double>(N - fitted.size());
    const double variance = minimum.sumSquares / dof;
    TSpread spread;
    spread.t = boost::math::quantile(boost::math::students_t(dof), 0.975);
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        const auto k = static_cast<Eigen::Index>(i);
        spread.sigma[static_cast<std::size_t>(fitted[i])] = std::sqrt(std::max(inverse(k, k), 0.0) * variance);
    }
    return spread;
}

// Each parameter's estimate and the module's Rs and Rsh, from the unknowns
// at the minimum and their spread, in the window's units. Takes the unknowns
// as the cell's currents (`d`) and the ideality n; a dark curve's Jph is
// fixed at 0. Gives `result`'s parameters, estimates and module values.
void Estimate(TFitSummary& result, const TDiodeUnknowns& d, double n, const TSpread& spread, const TScales& scales,
              const TFitGiven& given, bool dark)
{
    const double S = given.S;
    const double t = spread.t;
    const auto& sigma = spread.sigma;
    result.parameters = {S, d.Io / S, d.Iph / S, d.Rs, 1 / d.G, n, given.T};

    const auto logarithmic = [&](double value, double s) {
        TEstimate e{value, value * s, value * std::exp(-t * s), value * std::exp(t * s), true};
        e.determined = t * s <= std::log(kOpenFactor);
        return e;
    };
    auto& est = result.estimates;
    est[FittedIndex(TFitted::Jo)] = logarithmic(d.Io / S, sigma[kLogIo]);
    if (dark) {
        est[FittedIndex(TFitted::Jph)] = {0, 0, 0, 0, true, true};
    } else {
        const double IphStd = sigma[kPhotocurrent] * scales.current;
        est[FittedIndex(TFitted::Jph)] = {d.Iph / S, IphStd / S, (d.Iph - t * IphStd) / S, (d.Iph + t * IphStd) / S,
                                          true};
    }
    const double RsStd = sigma[kSeries] * scales.voltage / scales.current;
    est[FittedIndex(TFitted::Rs)] = {d.Rs, RsStd, std::max(d.Rs - t * RsStd, 0.0), d.Rs + t * RsStd, true};
    const double GStd = sigma[kShunt] * scales.current / scales.voltage;
    const double GLow = d.G - t * GStd;
    est[FittedIndex(TFitted::Rsh)] = {1 / d.G, GStd / (d.G * d.G), 1 / (d.G + t * GStd),
                                      GLow > 0 ? 1 / GLow : kInfinity, GLow > 0};
    est[FittedIndex(TFitted::n)] = logarithmic(n, sigma[kLogIdeality]);
    result.moduleRs = TimesCells(EstimateOf(result, TFitted::Rs), scales.cells);
    result.moduleRsh = TimesCells(EstimateOf(result, TFitted::Rsh), scales.cells);
}

struct TResiduals {
    double rms = 0;            // [A]
    double max = 0;            // [A], largest |r|
    std::vector<double> means; // [A], the mean residual at each voltage, in voltage order
};

// Takes the sorted points and the fitted cell in currents; gives their
// residuals (model − measured current, in amperes): the RMS and largest, and
// their means at each voltage, which the runs of one sign are counted on.
TResiduals Residuals(const TCurvePoints& points, const TDiodeUnknowns& d, double cells)
{
    const auto residual = [&](const TCurvePoint& p) {
        return fitmodel::DiodeCurrent(p.V / cells, d.Io, d.Iph, d.Rs, d.G, d.a).I - p.I;
    };
    TResiduals residuals;
    TCompensatedSum sumSquares;
    for (const TCurvePoint& p : points) {
        const double r = residual(p);
        sumSquares.Add(r * r);
        residuals.max = std::max(residuals.max, std::fabs(r));
    }
    residuals.rms = std::sqrt(sumSquares.Total() / static_cast<double>(points.size()));
    ForEachVoltage(points, residual, [&](double, double mean, std::size_t) { residuals.means.push_back(mean); });
    return residuals;
}

} // namespace

double ModelCurrent(const TCellParameters& p, double V, int cells)
{
    return fitmodel::DiodeCurrent(V / cells, p.Jo * p.S, p.Jph * p.S, p.Rs, 1 / p.Rsh,
                                  p.n * physics::ThermalVoltage(p.T))
        .I;
}

std::optional<double> NearestIdealityEnd(const TEstimate& n)
{
    // Within 1e-6 of an end n changes no figure in the window's digits.
    if (n.value < 1 && (n.high >= 1 || n.value >= 1 - 1e-6)) return 1.0;
    if (n.value > 2 && (n.low <= 2 || n.value <= 2 * (1 + 1e-6))) return 2.0;
    return std::nullopt;
}

TFitResult FitCurve(TCurvePoints points, const TFitGiven& given, const TFitLimits& limits)
{
    const std::size_t N = points.size();
    if (N < kLeastPoints) Refuse({.kind = TFitRefusalKind::TooFewPoints, .count = N, .limit = kLeastPoints});
    std::sort(points.begin(), points.end(),
              [](const TCurvePoint& p, const TCurvePoint& q) { return p.V < q.V || (p.V == q.V && p.I < q.I); });
    const TSurvey survey = Survey(points);
    const bool dark = CheckPoints(survey, CurrentFalls(points));

    const TStart start = Start(points, given, dark);
    const TFound found = Minimise(points, start, limits);
    const TSpread spread = Covariance(found.minimum, start.bounds, N);
    const TDiodeUnknowns d = DiodeOf(found.minimum.x, start.scales);
    const TResiduals residuals = Residuals(points, d, start.scales.cells);

    TFitResult result;
    result.pointCount = N;
    result.repeatedVoltages = survey.repeatedVoltages;
    result.cells = given.cells;
    result.iterations = found.iterations;
    result.evaluations = found.evaluations;
    result.rmsResidual = residuals.rms;
    result.maxResidual = residuals.max;
    Estimate(result, d, std::exp(found.minimum.x[kLogIdeality]), spread, start.scales, given, dark);
    CheckReportable(result, given.S);
    AddWarnings(result, dark, 1e-4 * start.scales.current, residuals.means);
    result.points = std::move(points);
    return result;
}
