#pragma once

// The one linear map between an axis's value range and its pixel span. The
// span may run either way: the current axis grows upward, so its start pixel
// is the plot's bottom row. Any finite range works, from a few ulps wide to
// the whole double range: the arithmetic is done on halved values, which is
// exact for normal numbers and cannot overflow in the differences.
class TAxisScale {
public:
    TAxisScale() = default;
    TAxisScale(double minimum, double maximum, double startPx, double endPx);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double StartPx() const { return startPx_; }
    double EndPx() const { return endPx_; }

    // Finite ends with minimum < maximum over a span of at least one pixel.
    bool IsValid() const;

    // Unclamped: far-off values give far-off (possibly infinite) pixels.
    double ToPixel(double value) const;
    double ToValue(double px) const;
    // The pixel of the value in the range nearest to `value`: its own inside
    // the range, the nearer end's outside it.
    double PixelNearestTo(double value) const;
    // 0 is the start pixel, 1 the end pixel.
    double PixelAt(double fraction) const;

private:
    double minimum_ = 0;
    double maximum_ = 1;
    double startPx_ = 0;
    double endPx_ = 1;
};
