#include "fit/InitialEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <Eigen/QR>

#include "fit/FitError.h"

namespace {

// Share of Iph the diode current must exceed for a point to speak for the
// diode: far above a measurement's noise, far below Iph itself.
constexpr double kDiodeShare = 0.05;
constexpr std::size_t kLeastDiodePoints = 3;
// n for the slope when the points give none.
constexpr double kFallbackIdeality = 1.5;

// Linear interpolation (or extrapolation) of I at V = v between two points.
double CurrentAt(const TCurvePoint& p, const TCurvePoint& q, double v)
{
    return p.I + (q.I - p.I) * (v - p.V) / (q.V - p.V);
}

// The least-squares solution c of A·c ≈ y by Eigen's column-pivoting QR,
// which works on A itself: the normal equations AᵀA·c = Aᵀy would square A's
// condition number. Each column is first scaled by a power of two (exactly)
// to a norm near 1, so that whether the columns count as dependent does not
// depend on their units. Nothing when they are (QR's rank below the columns),
// or when the solution is not finite.
std::optional<Eigen::VectorXd> LeastSquares(Eigen::MatrixXd A, const Eigen::VectorXd& y)
{
    Eigen::VectorXi exponents(A.cols());
    for (Eigen::Index j = 0; j < A.cols(); ++j) {
        const double norm = A.col(j).stableNorm(); // neither overflows nor underflows
        if (!(norm > 0) || !std::isfinite(norm)) return std::nullopt;
        exponents[j] = std::ilogb(norm);
        A.col(j) = A.col(j).unaryExpr([e = exponents[j]](double a) { return std::ldexp(a, -e); });
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(A);
    if (qr.rank() < A.cols()) return std::nullopt;
    Eigen::VectorXd c = qr.solve(y);
    for (Eigen::Index j = 0; j < c.size(); ++j) c[j] = std::ldexp(c[j], -exponents[j]);
    if (!c.allFinite()) return std::nullopt;
    return c;
}

double ShortCircuitCurrent(std::span<const TCurvePoint> points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].V >= 0) return CurrentAt(points[i - 1], points[i], 0);
    }
    return CurrentAt(points[points.size() - 2], points.back(), 0);
}

double OpenCircuitVoltage(std::span<const TCurvePoint> points)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].I > 0 && points[i - 1].I <= 0) {
            const TCurvePoint& p = points[i - 1];
            const TCurvePoint& q = points[i];
            return p.V - p.I * (q.V - p.V) / (q.I - p.I);
        }
    }
    return points.back().V;
}

double ShuntConductance(std::span<const TCurvePoint> points, double Voc)
{
    std::vector<TCurvePoint> low;
    for (const TCurvePoint& p : points) {
        if (p.V < Voc / 2) low.push_back(p);
    }
    if (low.size() < 2) low = {points[0], points[1]};
    // I = G·V + c
    const auto rows = static_cast<Eigen::Index>(low.size());
    Eigen::MatrixXd A(rows, 2);
    Eigen::VectorXd I(rows);
    for (Eigen::Index i = 0; i < rows; ++i) {
        const TCurvePoint& p = low[static_cast<std::size_t>(i)];
        A(i, 0) = p.V, A(i, 1) = 1, I[i] = p.I;
    }
    const std::optional<Eigen::VectorXd> line = LeastSquares(A, I);
    return line ? std::max((*line)[0], 0.0) : 0.0;
}

} // namespace

TDiodeCell EstimateCell(std::span<const TCurvePoint> points, double thermalVoltage, bool dark)
{
    const auto byCurrent = [](const auto& p, const auto& q) { return p.I < q.I; };
    const double Isc = -ShortCircuitCurrent(points);
    const double minimum = std::min_element(points.begin(), points.end(), byCurrent)->I;
    const double Iph = dark ? 0 : Isc > 0 ? Isc : -minimum;
    const double G = ShuntConductance(points, OpenCircuitVoltage(points));
    const double diodeFloor = kDiodeShare * (dark ? std::max_element(points.begin(), points.end(), byCurrent)->I : Iph);

    // The points that speak for the diode, and ln Id at each.
    std::vector<TCurvePoint> on;
    std::vector<double> logId;
    for (const TCurvePoint& p : points) {
        const double Id = p.I + Iph - G * p.V;
        if (Id > diodeFloor && Id > 0) on.push_back(p), logId.push_back(std::log(Id));
    }
    if (on.size() < kLeastDiodePoints) {
        throw EFitError({.kind = TFitRefusalKind::NoDiodeTurnOn, .limit = kLeastDiodePoints});
    }

    // V = Rs·I + a·ln Id + c, c = −a·ln Io
    const auto rows = static_cast<Eigen::Index>(on.size());
    Eigen::MatrixXd A(rows, 3);
    Eigen::VectorXd V(rows);
    for (Eigen::Index i = 0; i < rows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        A(i, 0) = on[k].I, A(i, 1) = logId[k], A(i, 2) = 1, V[i] = on[k].V;
    }
    TDiodeCell cell{0, Iph, 0, G, 0};
    const std::optional<Eigen::VectorXd> withRs = LeastSquares(A, V);
    if (withRs && (*withRs)[0] >= 0 && (*withRs)[1] > 0) {
        cell.Rs = (*withRs)[0];
        cell.a = (*withRs)[1];
        cell.Io = std::exp(-(*withRs)[2] / cell.a);
    } else {
        // V = a·ln Id + c, with Rs = 0
        const std::optional<Eigen::VectorXd> noRs = LeastSquares(A.rightCols<2>(), V);
        cell.a = noRs && (*noRs)[0] > 0 ? (*noRs)[0] : kFallbackIdeality * thermalVoltage;
        double c = 0; // −a·ln Io, as the mean of V − a·ln Id
        for (std::size_t i = 0; i < on.size(); ++i) c += (on[i].V - cell.a * logId[i]) / static_cast<double>(on.size());
        cell.Io = std::exp(-c / cell.a);
    }
    if (!(cell.Io > 0) || !std::isfinite(cell.Io))
        cell.Io = std::max(Iph, diodeFloor) * std::exp(-points.back().V / cell.a);
    if (!(cell.Io > 0) || !std::isfinite(cell.Io)) cell.Io = std::numeric_limits<double>::min();
    return cell;
}
