#include "fit/InitialEstimate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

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

// Least squares of y on the columns of x; nothing when the normal
// equations are singular.
template <std::size_t K>
std::optional<std::array<double, K>> LeastSquares(const std::vector<std::array<double, K>>& x,
                                                  const std::vector<double>& y)
{
    std::array<std::array<double, K + 1>, K> m{}; // normal equations, augmented
    for (std::size_t i = 0; i < y.size(); ++i) {
        for (std::size_t r = 0; r < K; ++r) {
            for (std::size_t c = 0; c < K; ++c) m[r][c] += x[i][r] * x[i][c];
            m[r][K] += x[i][r] * y[i];
        }
    }
    for (std::size_t col = 0; col < K; ++col) { // Gauss-Jordan with partial pivoting
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < K; ++r) {
            if (std::fabs(m[r][col]) > std::fabs(m[pivot][col])) pivot = r;
        }
        if (!(std::fabs(m[pivot][col]) > 0)) return std::nullopt;
        std::swap(m[col], m[pivot]);
        for (std::size_t r = 0; r < K; ++r) {
            if (r == col) continue;
            const double f = m[r][col] / m[col][col];
            for (std::size_t c = col; c <= K; ++c) m[r][c] -= f * m[col][c];
        }
    }
    std::array<double, K> solution{};
    for (std::size_t r = 0; r < K; ++r) solution[r] = m[r][K] / m[r][r];
    for (const double v : solution) {
        if (!std::isfinite(v)) return std::nullopt;
    }
    return solution;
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
    std::vector<std::array<double, 2>> x;
    std::vector<double> y;
    for (const TCurvePoint& p : points) {
        if (p.V < Voc / 2) x.push_back({p.V, 1.0}), y.push_back(p.I);
    }
    if (x.size() < 2) {
        x = {{points[0].V, 1.0}, {points[1].V, 1.0}};
        y = {points[0].I, points[1].I};
    }
    const std::optional<std::array<double, 2>> line = LeastSquares(x, y);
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

    std::vector<std::array<double, 3>> x;
    std::vector<double> y;
    for (const TCurvePoint& p : points) {
        const double Id = p.I + Iph - G * p.V;
        if (Id > diodeFloor && Id > 0) x.push_back({p.I, std::log(Id), 1.0}), y.push_back(p.V);
    }
    if (x.size() < kLeastDiodePoints) {
        throw EFitError({.kind = TFitRefusalKind::NoDiodeTurnOn, .limit = kLeastDiodePoints});
    }

    TDiodeCell cell{0, Iph, 0, G, 0};
    std::optional<std::array<double, 3>> withRs = LeastSquares(x, y);
    if (withRs && (*withRs)[0] >= 0 && (*withRs)[1] > 0) {
        cell.Rs = (*withRs)[0];
        cell.a = (*withRs)[1];
        cell.Io = std::exp(-(*withRs)[2] / cell.a);
    } else {
        std::vector<std::array<double, 2>> x2;
        for (const auto& row : x) x2.push_back({row[1], row[2]});
        const std::optional<std::array<double, 2>> noRs = LeastSquares(x2, y);
        cell.a = noRs && (*noRs)[0] > 0 ? (*noRs)[0] : kFallbackIdeality * thermalVoltage;
        double c = 0; // −a·ln Io, as the mean of V − a·ln Id
        for (std::size_t i = 0; i < y.size(); ++i) c += (y[i] - cell.a * x[i][1]) / static_cast<double>(y.size());
        cell.Io = std::exp(-c / cell.a);
    }
    if (!(cell.Io > 0) || !std::isfinite(cell.Io)) cell.Io = std::max(Iph, diodeFloor) * std::exp(-points.back().V / cell.a);
    if (!(cell.Io > 0) || !std::isfinite(cell.Io)) cell.Io = std::numeric_limits<double>::min();
    return cell;
}
