#include "fit/PointFigures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include <Eigen/Core>
#include <Eigen/QR>

namespace {

// Isc's points lie within this share of the largest |V| of 0 V: near short
// circuit a cell's curve is close to a straight line (the shunt's), so that
// the line averages the noise of several points; a cell whose Rs·Isc
// already turns the diode on at 0 V bends there, and its Isc reads low by
// up to a few parts in 10^3.
constexpr double kShortCircuitReach = 0.05;
// Pmax's points reach out to where the power falls below this share of the
// largest: on exact curves of 100 points or more the polynomial's maximum
// then lies within 2e-5 of the true one (tested), and noise still averages
// over some tens of points of a dense curve.
constexpr double kPowerShare = 0.95;
// The power's polynomial: a quadratic through three or four points, a cubic
// through five or six, a quartic through seven or more.
constexpr int kMostTerms = 5;
constexpr int TermsFor(std::size_t points) { return points >= 7 ? 5 : points >= 5 ? 4 : 3; }

// Positions in kCheckedFigures.
constexpr std::size_t kVoc = 0, kIsc = 1, kPmax = 2, kFF = 3;
static_assert(kCheckedFigures[kVoc] == TFigure::Voc && kCheckedFigures[kIsc] == TFigure::Isc &&
              kCheckedFigures[kPmax] == TFigure::Pmax && kCheckedFigures[kFF] == TFigure::FF);

// The points of one voltage, [begin, end) of the sorted points, with their
// mean current, summed in the points' order.
struct TGroup {
    std::size_t begin = 0, end = 0;
    double V = 0;                           // [V]
    double I = 0;                           // [A], the mean
    double Power() const { return -V * I; } // [W], generated
};

TGroup GroupFrom(const TCurvePoints& points, std::size_t begin)
{
    std::size_t end = begin;
    double sum = 0;
    for (; end < points.size() && points[end].V == points[begin].V; ++end) sum += points[end].I;
    return {begin, end, points[begin].V, sum / static_cast<double>(end - begin)};
}

// The group whose last point lies just before `end` (> 0).
TGroup GroupBefore(const TCurvePoints& points, std::size_t end)
{
    std::size_t begin = end - 1;
    while (begin > 0 && points[begin - 1].V == points[end - 1].V) --begin;
    return GroupFrom(points, begin);
}

// The first point with V >= v, or with V > v.
std::size_t FirstAtLeast(const TCurvePoints& points, double v)
{
    return static_cast<std::size_t>(
        std::lower_bound(points.begin(), points.end(), v, [](const TCurvePoint& p, double x) { return p.V < x; }) -
        points.begin());
}
std::size_t FirstAbove(const TCurvePoints& points, double v)
{
    return static_cast<std::size_t>(
        std::upper_bound(points.begin(), points.end(), v, [](double x, const TCurvePoint& p) { return x < p.V; }) -
        points.begin());
}

// What one pass over the points finds: Voc, and the point of the largest
// measured power.
struct TPass {
    bool generating = false;
    std::optional<double> Voc;
    TGroup peak;
};

TPass Pass(const TCurvePoints& points)
{
    TPass pass;
    TGroup previous;
    for (std::size_t begin = 0; begin < points.size();) {
        const TGroup group = GroupFrom(points, begin);
        // After the first generating point every voltage is above 0, so a
        // negative current before the change is a generating one.
        if (pass.generating && !pass.Voc && previous.I < 0 && group.I >= 0) {
            pass.Voc =
                group.I == 0 ? group.V : previous.V + (group.V - previous.V) * (-previous.I / (group.I - previous.I));
        }
        if (group.V > 0 && group.I < 0) {
            if (!pass.generating || group.Power() > pass.peak.Power()) pass.peak = group;
            pass.generating = true;
        }
        previous = group;
        begin = group.end;
    }
    return pass;
}

// The least-squares line of the mean currents over the voltages of
// [begin, end), at 0 V [A].
double LineAtZeroVoltage(const TCurvePoints& points, std::size_t begin, std::size_t end)
{
    double n = 0, sumV = 0, sumI = 0;
    for (std::size_t i = begin; i < end;) {
        const TGroup g = GroupFrom(points, i);
        n += 1, sumV += g.V, sumI += g.I;
        i = g.end;
    }
    const double meanV = sumV / n, meanI = sumI / n;
    double sxx = 0, sxy = 0;
    for (std::size_t i = begin; i < end;) {
        const TGroup g = GroupFrom(points, i);
        sxx += (g.V - meanV) * (g.V - meanV);
        sxy += (g.V - meanV) * (g.I - meanI);
        i = g.end;
    }
    return meanI - sxy / sxx * meanV;
}

std::optional<double> ShortCircuitCurrent(const TCurvePoints& points)
{
    const std::size_t zeroBegin = FirstAtLeast(points, 0), zeroEnd = FirstAbove(points, 0);
    if (zeroBegin < zeroEnd) return 0 - GroupFrom(points, zeroBegin).I; // 0 − keeps +0 for a current of 0
    const double reach = kShortCircuitReach * std::max(std::fabs(points.front().V), std::fabs(points.back().V));
    std::size_t begin = FirstAtLeast(points, -reach), end = FirstAbove(points, reach);
    const bool below = zeroBegin > 0, above = zeroEnd < points.size();
    if (below) begin = std::min(begin, GroupBefore(points, zeroBegin).begin);
    if (above) end = std::max(end, GroupFrom(points, zeroEnd).end);
    if (!(below && above)) {
        // A line from one side only, out to 0 V from a point within reach.
        const TGroup nearest = below ? GroupBefore(points, zeroBegin) : GroupFrom(points, zeroEnd);
        if (!(std::fabs(nearest.V) <= reach)) return std::nullopt;
        if (below ? nearest.begin == 0 : nearest.end == points.size()) return std::nullopt;
        if (below) begin = std::min(begin, GroupBefore(points, nearest.begin).begin);
        if (above) end = std::max(end, GroupFrom(points, nearest.end).end);
    }
    return 0 - LineAtZeroVoltage(points, begin, end);
}

// The polynomial Σ c[k]·x^k.
using TPolynomial = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, kMostTerms, 1>;

double Value(const TPolynomial& c, double x)
{
    double sum = 0;
    for (Eigen::Index k = c.size(); k-- > 0;) sum = sum * x + c[k];
    return sum;
}

TPolynomial Derivative(const TPolynomial& c)
{
    TPolynomial d(std::max<Eigen::Index>(c.size() - 1, 1));
    d.setZero();
    for (Eigen::Index k = 1; k < c.size(); ++k) d[k - 1] = static_cast<double>(k) * c[k];
    return d;
}

// The polynomial's value at a maximum inside [low, high] (low < 0 < high),
// where its slope falls from positive at low to negative at high: the
// slope's zero between them, by bisection to the last bit. Nothing where the
// slope does not fall through zero there.
std::optional<double> PolynomialMaximum(const TPolynomial& c, double low, double high)
{
    const TPolynomial slope = Derivative(c);
    if (!(Value(slope, low) > 0 && Value(slope, high) < 0)) return std::nullopt;
    for (;;) {
        const double middle = low + (high - low) / 2;
        if (middle == low || middle == high) break;
        (Value(slope, middle) > 0 ? low : high) = middle;
    }
    return std::max(Value(c, low), Value(c, high));
}

std::optional<double> MaximumPower(const TCurvePoints& points, const TGroup& peak)
{
    if (peak.begin == 0 || peak.end == points.size()) return std::nullopt;
    // Each side's points down to kPowerShare of the peak, at least one; then
    // the longer side cut to the shorter's reach, so that the polynomial
    // meets a peak whose sides fall at different rates (a slow rise, a steep
    // fall beyond it) on equal terms.
    const double threshold = kPowerShare * peak.Power();
    std::size_t begin = GroupBefore(points, peak.begin).begin;
    while (begin > 0) {
        const TGroup g = GroupBefore(points, begin);
        if (!(g.Power() >= threshold)) break;
        begin = g.begin;
    }
    std::size_t end = GroupFrom(points, peak.end).end;
    while (end < points.size()) {
        const TGroup g = GroupFrom(points, end);
        if (!(g.Power() >= threshold)) break;
        end = g.end;
    }
    const double below = peak.V - points[begin].V, above = points[end - 1].V - peak.V;
    if (below < above) end = std::max(GroupFrom(points, peak.end).end, FirstAbove(points, peak.V + below));
    if (above < below) begin = std::min(GroupBefore(points, peak.begin).begin, FirstAtLeast(points, peak.V - above));
    std::size_t count = 0;
    for (std::size_t i = begin; i < end; i = GroupFrom(points, i).end) ++count;
    // In x = (V − Vpeak)/h, within [−1, 1], the normal equations are well
    // conditioned up to a quartic, and their sums take no more memory
    // however dense the curve.
    const double low = points[begin].V - peak.V, high = points[end - 1].V - peak.V;
    const double h = std::max(-low, high);
    const int terms = TermsFor(count);
    using TNormal = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, kMostTerms, kMostTerms>;
    TNormal normal = TNormal::Zero(terms, terms);
    TPolynomial right = TPolynomial::Zero(terms), row(terms);
    for (std::size_t i = begin; i < end;) {
        const TGroup g = GroupFrom(points, i);
        const double x = (g.V - peak.V) / h;
        row[0] = 1;
        for (int k = 1; k < terms; ++k) row[k] = row[k - 1] * x;
        normal += row * row.transpose();
        right += row * g.Power();
        i = g.end;
    }
    const TPolynomial c = normal.colPivHouseholderQr().solve(right);
    const std::optional<double> fitted = PolynomialMaximum(c, low / h, high / h);
    return fitted ? *fitted : peak.Power();
}

} // namespace

TCheckedColumn FiguresOfPoints(const TCurvePoints& points)
{
    TCheckedColumn column;
    const TPass pass = points.empty() ? TPass{} : Pass(points);
    if (!pass.generating) {
        column.gaps.fill(TFigureGap::NoGeneratingPoint);
        return column;
    }
    const auto set = [&](std::size_t i, std::optional<double> value, TFigureGap gap) {
        if (value && !std::isfinite(*value)) value.reset(), gap = TFigureGap::BeyondDoubleRange;
        column.values[i] = value;
        if (!value) column.gaps[i] = gap;
    };
    set(kVoc, pass.Voc, TFigureGap::NoCurrentSignChange);
    set(kIsc, ShortCircuitCurrent(points), TFigureGap::ZeroVoltageOutOfReach);
    set(kPmax, MaximumPower(points, pass.peak), TFigureGap::NoInteriorPowerMaximum);
    const TCheckedValues& v = column.values;
    set(kFF, v[kVoc] && v[kIsc] && v[kPmax] ? std::optional(*v[kPmax] / (*v[kVoc] * *v[kIsc])) : std::nullopt,
        TFigureGap::MissingFactor);
    return column;
}
