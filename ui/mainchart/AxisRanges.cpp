#include "ui/mainchart/AxisRanges.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRoom = 0.05; // of the data's span, free beyond it
// The width of an axis for data that are all 0 [axis units].
constexpr double kEmptyWidth = 1e-3;

bool IsRange(double minimum, double maximum)
{
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum <= maximum;
}

} // namespace

std::optional<TAxisRange> ZeroAlignedRange(double leftMinimum, double leftMaximum, double dataMinimum,
                                           double dataMaximum)
{
    if (!IsRange(leftMinimum, leftMaximum) || !(leftMinimum < leftMaximum) || !IsRange(dataMinimum, dataMaximum))
        return std::nullopt;
    // How far up the left axis its zero lies, 0 ... 1 inside the plot.
    const double zero = -leftMinimum / (leftMaximum - leftMinimum);
    if (!(zero > 0 && zero < 1)) {
        const double span = dataMaximum - dataMinimum;
        const double room = span > 0 ? span * kRoom : std::max(std::fabs(dataMaximum) * kRoom, kEmptyWidth / 2);
        return TAxisRange{dataMinimum - room, dataMaximum + room};
    }
    // The right axis runs from −zero·w to (1 − zero)·w; the smallest w that
    // holds both ends of the data, with room.
    double width = std::max({dataMaximum / (1 - zero), -dataMinimum / zero, 0.0}) * (1 + 2 * kRoom);
    if (!(width > 0) || !std::isfinite(width)) width = kEmptyWidth;
    return TAxisRange{-zero * width, (1 - zero) * width};
}

std::optional<TAxisRange> DecadeRange(double smallest, double largest)
{
    if (!(smallest > 0) || !(smallest <= largest) || !std::isfinite(largest)) return std::nullopt;
    const double low = std::floor(std::log10(smallest));
    double high = std::ceil(std::log10(largest));
    if (high <= low) high = low + 1;
    return TAxisRange{std::pow(10.0, low), std::pow(10.0, high)};
}
