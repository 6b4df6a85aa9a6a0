/*
 * Both functions format through std::to_chars, which ignores the locale and writes no terminator,
 * so the returned end pointer sets the string's length.
 */
#include "fit/NumberForm.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::size_t kBuffer = 32; // "-1.2345678901234567e-308" takes 24

} // namespace

std::string ShortText(double value)
{
    char buffer[kBuffer];
    return std::string(buffer, std::to_chars(buffer, buffer + kBuffer, value, std::chars_format::general, 4).ptr);
}

std::string IntervalEndText(double end, double value, double halfWidth)
{
    int digits = 4;
    if (halfWidth > 0 && std::isfinite(value) && value != 0) {
        // Value 0.66 with half-width 0.00001 gives log10(66000), rounded up to 5, hence 7 digits.
        digits = static_cast<int>(std::clamp(std::ceil(std::log10(std::fabs(value) / halfWidth)) + 2, 4.0, 17.0));
    }
    char buffer[kBuffer];
    return std::string(buffer, std::to_chars(buffer, buffer + kBuffer, end, std::chars_format::general, digits).ptr);
}
