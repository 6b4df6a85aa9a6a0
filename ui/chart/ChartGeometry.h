#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QPoint>

// A data point of the chart: X in volts, Y in amperes.
struct TValuePoint {
    double x;
    double y;
};

// The visible value range of both axes; any finite bounds with min <= max.
struct TValueBox {
    double xMin;
    double xMax;
    double yMin;
    double yMax;
};

// The part of the segment a-b inside the box, edges included, found in value
// space so that no far-off coordinate ever reaches the painter. Nothing when
// the segment misses the box or an end is not finite.
std::optional<std::array<TValuePoint, 2>> ClipSegment(TValuePoint a, TValuePoint b, const TValueBox& box);

// Where the points' Y changes sign, in X order of the points: between two
// neighbouring points of opposite signs, or across a run of zeros between
// them, at the X where the straight line joining the nonzero ones meets 0.
// Zeros at either end change no sign; points that are not finite are
// passed over.
std::vector<double> SignChanges(const std::vector<TValuePoint>& points);

// Whether the point is finite and inside the box, edges included.
bool InBox(TValuePoint p, const TValueBox& box);

// The box grown on every side by `fraction` of its span on that axis. An axis
// whose span is 0 grows by `fraction` of its value's magnitude, or by
// `fraction` itself at 0. Spans beyond the double range are left as they are.
TValueBox WithMargin(const TValueBox& box, double fraction);

// Rounds a pixel coordinate to int, clamped to ±2^20 so that the conversion
// is always defined; NaN gives 0.
int ClampToPixel(double px);

// What a left-button drag from `from` to `to` asks for: a drag towards the
// lower right by more than 16 px each way zooms, any other drag restores the
// ranges from before the first zoom or pan, and a click that did not move
// does nothing.
enum class TLeftDrag { None, Zoom, Restore };
TLeftDrag ClassifyLeftDrag(QPoint from, QPoint to);
