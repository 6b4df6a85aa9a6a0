#include "fuzz/ReferenceFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

__extension__ typedef unsigned __int128 TWide; // millionths up to 10^24

constexpr int kFixedDigits = 18;                   // significant digits of the first rounding
constexpr int kScientificFrom = 18;                // decimal exponent of the E form's start
constexpr std::uint64_t kScientificDropped = 1000; // 18 − 15 digits dropped in the E form

TWide PowerOfTen(int n)
{
    TWide p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

std::string Decimal(TWide n)
{
    std::string text;
    do {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return text;
}

void StripTrailingZeros(std::string& digits)
{
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

} // namespace

std::string ReferenceFormat(double value, std::string_view separator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // "d.ddddddddddddddddde±x": mantissa × 10^(exponent − 17), with
    // mantissa below 10^18 and so within 64 bits.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kFixedDigits - 1, std::fabs(value));
    std::uint64_t mantissa = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    int exponent = std::atoi(p + 1);
    if (mantissa == 0) return "0";
    const std::string sign = value < 0 ? "-" : "";

    if (exponent >= kScientificFrom) {
        std::uint64_t kept = (mantissa + kScientificDropped / 2) / kScientificDropped;
        if (kept == 1'000'000'000'000'000) { // 9.999…5 carried into a new digit
            kept /= 10;
            ++exponent;
        }
        std::string digits = Decimal(kept);
        StripTrailingZeros(digits);
        std::string text = sign + digits[0];
        if (digits.size() > 1) text += std::string(separator) + digits.substr(1);
        return text + "E" + std::to_string(exponent);
    }

    // The magnitude in millionths, rounded half up: mantissa × 10^(exponent − 11).
    // Below 10^24, so within 128 bits.
    const int shift = exponent - (kFixedDigits - 1) + 6;
    TWide millionths = 0;
    if (shift >= 0) {
        millionths = static_cast<TWide>(mantissa) * PowerOfTen(shift);
    } else if (shift > -20) { // from 10^20 on, half the divisor exceeds any mantissa
        const TWide divisor = PowerOfTen(-shift);
        millionths = (static_cast<TWide>(mantissa) + divisor / 2) / divisor;
    }
    if (millionths == 0) return "0";

    std::string text = sign + Decimal(millionths / 1'000'000);
    std::string fraction = Decimal(millionths % 1'000'000 + 1'000'000).substr(1); // six digits, zero-padded
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += std::string(separator) + fraction;
    return text;
}
