/*
 * Formats doubles through std::to_chars, which ignores the locale; the functions differ only in
 * the number of significant digits they ask for.
 */
#include "numbertext/ReportNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr std::size_t kBuffer = 32; // the longest, "-1.2345678901234567e-308", takes 24

std::string General(double value, int digits)
{
    char buffer[kBuffer];
    return std::string(buffer, std::to_chars(buffer, buffer + kBuffer, value, std::chars_format::general, digits).ptr);
}

} // namespace

std::string RoundTripNumber(double value) { return General(value, 17); }

std::string ShortestNumber(double value)
{
    char buffer[kBuffer];
    return std::string(buffer, std::to_chars(buffer, buffer + kBuffer, value).ptr);
}

std::string ShortText(double value) { return General(value, 4); }

std::string IntervalEndText(double end, double value, double halfWidth)
{
    int digits = 4;
    if (halfWidth > 0 && std::isfinite(value) && value != 0) {
        // For value 12300 and halfWidth 0.5, log10(24600) rounds up to 5, plus 2 gives 7 digits:
        // 12299.5 and 12300.5, where four digits would print 1.23e+04 twice.
        digits = static_cast<int>(std::clamp(std::ceil(std::log10(std::fabs(value) / halfWidth)) + 2, 4.0, 17.0));
    }
    return General(end, digits);
}
