/*
 * Maps values to pixels in two stages, value to axis coordinate and then coordinate to a fraction
 * of the span, and back again; the conversions check nothing themselves, so IsValid has to hold
 * first.
 */
#include "ui/chart/AxisScale.h"

#include <cmath>
#include <limits>

TAxisScale::TAxisScale(double minimum, double maximum, double startPx, double endPx, bool logarithmic)
    : minimum_(minimum), maximum_(maximum), startPx_(startPx), endPx_(endPx), logarithmic_(logarithmic)
{
}

bool TAxisScale::IsValid() const
{
    // The one-pixel minimum also keeps ToValue from dividing by zero.
    return std::isfinite(minimum_) && std::isfinite(maximum_) && minimum_ < maximum_ && std::isfinite(startPx_) &&
           std::isfinite(endPx_) && std::fabs(endPx_ - startPx_) >= 1 && (!logarithmic_ || minimum_ > 0);
}

double TAxisScale::ToAxis(double value) const
{
    if (!logarithmic_) return value;
    return value > 0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
}

double TAxisScale::AxisToPixel(double coordinate) const
{
    if (logarithmic_) {
        // Over 1e-9 to 1e-3, coordinate -6 gives (-6 + 9) / 6 = 0.5, mid-span.
        const double low = std::log10(minimum_), high = std::log10(maximum_);
        return PixelAt((coordinate - low) / (high - low));
    }
    const double fraction = (coordinate * 0.5 - minimum_ * 0.5) / (maximum_ * 0.5 - minimum_ * 0.5);
    return PixelAt(fraction);
}

double TAxisScale::ToPixel(double value) const { return AxisToPixel(ToAxis(value)); }

double TAxisScale::ToValue(double px) const
{
    const double fraction = (px - startPx_) / (endPx_ - startPx_);
    if (logarithmic_) {
        const double low = std::log10(minimum_), high = std::log10(maximum_);
        return std::pow(10.0, low + fraction * (high - low));
    }
    // Doubling undoes the halving: over 0 to 10, fraction 0.25 gives 2 * (0 + 0.25 * 5) = 2.5.
    return 2 * (minimum_ * 0.5 + fraction * (maximum_ * 0.5 - minimum_ * 0.5));
}

// Clamping first lifts values <= 0 to a logarithmic scale's minimum, so they get a pixel; a NaN
// value lands on the maximum's.
double TAxisScale::PixelNearestTo(double value) const
{
    // fmax and fmin pass a NaN end over rather than returning it.
    return ToPixel(std::fmax(minimum_, std::fmin(value, maximum_)));
}

double TAxisScale::PixelAt(double fraction) const { return startPx_ + fraction * (endPx_ - startPx_); }
