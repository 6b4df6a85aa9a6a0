#pragma once

// The one map between an axis's value range and its pixel span. The span may
// run either way: the current axis grows upward, so its start pixel is the
// plot's bottom row. A linear scale takes any finite range, from a few ulps
// wide to the whole double range: the arithmetic is done on halved values,
// which is exact for normal numbers and cannot overflow in the differences.
// A logarithmic scale maps log10 of the value linearly; it needs
// 0 < minimum < maximum, and values <= 0 have no pixel (NaN).
//
// Between values and pixels lies the axis's own coordinate, in which the map
// is linear: the value itself, or its log10. Lines are clipped there, so that
// a clipped segment stays on the straight line the scale draws.
class TAxisScale {
public:
    TAxisScale() = default;
    TAxisScale(double minimum, double maximum, double startPx, double endPx, bool logarithmic = false);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double StartPx() const { return startPx_; }
    double EndPx() const { return endPx_; }
    bool Logarithmic() const { return logarithmic_; }

    // Finite ends with minimum < maximum (and 0 < minimum when logarithmic)
    // over a span of at least one pixel.
    bool IsValid() const;

    // Unclamped: far-off values give far-off (possibly infinite) pixels.
    double ToPixel(double value) const;
    double ToValue(double px) const;
    // The pixel of the value in the range nearest to `value`: its own inside
    // the range, the nearer end's outside it.
    double PixelNearestTo(double value) const;
    // 0 is the start pixel, 1 the end pixel.
    double PixelAt(double fraction) const;

    // The value in the axis's own coordinate (log10 of it on a logarithmic
    // scale: NaN for values <= 0), and the pixel of such a coordinate.
    double ToAxis(double value) const;
    double AxisToPixel(double coordinate) const;

private:
    double minimum_ = 0;
    double maximum_ = 1;
    double startPx_ = 0;
    double endPx_ = 1;
    bool logarithmic_ = false;
};
