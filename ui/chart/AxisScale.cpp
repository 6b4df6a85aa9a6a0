#include "ui/chart/AxisScale.h"

#include <cmath>

TAxisScale::TAxisScale(double minimum, double maximum, double startPx, double endPx)
    : minimum_(minimum), maximum_(maximum), startPx_(startPx), endPx_(endPx)
{
}

bool TAxisScale::IsValid() const
{
    return std::isfinite(minimum_) && std::isfinite(maximum_) && minimum_ < maximum_ && std::isfinite(startPx_) &&
           std::isfinite(endPx_) && std::fabs(endPx_ - startPx_) >= 1;
}

double TAxisScale::ToPixel(double value) const
{
    const double fraction = (value * 0.5 - minimum_ * 0.5) / (maximum_ * 0.5 - minimum_ * 0.5);
    return PixelAt(fraction);
}

double TAxisScale::ToValue(double px) const
{
    const double fraction = (px - startPx_) / (endPx_ - startPx_);
    return 2 * (minimum_ * 0.5 + fraction * (maximum_ * 0.5 - minimum_ * 0.5));
}

double TAxisScale::PixelNearestTo(double value) const
{
    // fmax and fmin pass a NaN end over rather than returning it.
    return ToPixel(std::fmax(minimum_, std::fmin(value, maximum_)));
}

double TAxisScale::PixelAt(double fraction) const { return startPx_ + fraction * (endPx_ - startPx_); }
