#include "ui/chart/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPixelLimit = 1 << 20;
constexpr int kZoomThresholdPx = 16; // a zoom needs more than this each way

bool Finite(TValuePoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

enum class TEdge { None, Left, Right, Bottom, Top };

// Where a clipped end lies: its parameter along the segment and the box edge
// that cut it there, if any.
struct TCut {
    double t;
    TEdge edge;
};

// One boundary of the Liang-Barsky clip: the segment satisfies p·t <= q.
// Narrows [from, to]; false when nothing is left.
bool ClipEdge(double p, double q, TEdge edge, TCut& from, TCut& to)
{
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
        if (t > to.t) return false;
        if (t > from.t) from = {t, edge};
    } else {
        if (t < from.t) return false;
        if (t < to.t) to = {t, edge};
    }
    return true;
}

} // namespace

std::optional<std::array<TValuePoint, 2>> ClipSegment(TValuePoint a, TValuePoint b, const TValueBox& box)
{
    if (!Finite(a) || !Finite(b)) return std::nullopt;
    // Halved, the differences below cannot overflow; halving is exact for
    // normal numbers and the result is doubled back.
    const double ax = a.x * 0.5, ay = a.y * 0.5;
    const double dx = b.x * 0.5 - ax, dy = b.y * 0.5 - ay;
    TCut from{0, TEdge::None}, to{1, TEdge::None};
    if (!ClipEdge(-dx, ax - box.xMin * 0.5, TEdge::Left, from, to) ||
        !ClipEdge(dx, box.xMax * 0.5 - ax, TEdge::Right, from, to) ||
        !ClipEdge(-dy, ay - box.yMin * 0.5, TEdge::Bottom, from, to) ||
        !ClipEdge(dy, box.yMax * 0.5 - ay, TEdge::Top, from, to))
        return std::nullopt;
    // An end cut by an edge lies exactly on it: interpolating that coordinate
    // from ends near ±DBL_MAX would cancel away everything a plot can show.
    const auto at = [&](const TCut& cut, TValuePoint end) {
        TValuePoint p = cut.edge == TEdge::None ? end : TValuePoint{2 * (ax + cut.t * dx), 2 * (ay + cut.t * dy)};
        if (cut.edge == TEdge::Left) p.x = box.xMin;
        if (cut.edge == TEdge::Right) p.x = box.xMax;
        if (cut.edge == TEdge::Bottom) p.y = box.yMin;
        if (cut.edge == TEdge::Top) p.y = box.yMax;
        return TValuePoint{std::clamp(p.x, box.xMin, box.xMax), std::clamp(p.y, box.yMin, box.yMax)};
    };
    return std::array<TValuePoint, 2>{at(from, a), at(to, b)};
}

bool InBox(TValuePoint p, const TValueBox& box)
{
    return Finite(p) && p.x >= box.xMin && p.x <= box.xMax && p.y >= box.yMin && p.y <= box.yMax;
}

TValueBox WithMargin(const TValueBox& box, double fraction)
{
    const auto grow = [fraction](double& minimum, double& maximum) {
        const double span = maximum - minimum;
        if (!std::isfinite(span) || span < 0) return;
        const double pad = span > 0 ? span * fraction : fraction * (minimum != 0 ? std::fabs(minimum) : 1.0);
        const double low = minimum - pad, high = maximum + pad;
        if (std::isfinite(low) && std::isfinite(high)) minimum = low, maximum = high;
    };
    TValueBox grown = box;
    grow(grown.xMin, grown.xMax);
    grow(grown.yMin, grown.yMax);
    return grown;
}

int ClampToPixel(double px)
{
    if (std::isnan(px)) return 0;
    return static_cast<int>(std::lround(std::clamp(px, -kPixelLimit, kPixelLimit)));
}

TLeftDrag ClassifyLeftDrag(QPoint from, QPoint to)
{
    if (from == to) return TLeftDrag::None;
    if (to.x() - from.x() > kZoomThresholdPx && to.y() - from.y() > kZoomThresholdPx) return TLeftDrag::Zoom;
    return TLeftDrag::Restore;
}

std::vector<double> SignChanges(const std::vector<TValuePoint>& points)
{
    std::vector<double> changes;
    std::optional<TValuePoint> last; // the last finite point with a nonzero Y
    for (const TValuePoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.y == 0) continue;
        if (last && (last->y < 0) != (p.y < 0)) {
            // |a| / (|a| + |b|) of the way, which stays within the two ends.
            const double t = std::fabs(last->y) / (std::fabs(last->y) + std::fabs(p.y));
            changes.push_back(last->x + t * (p.x - last->x));
        }
        last = p;
    }
    return changes;
}
