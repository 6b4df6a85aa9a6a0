#include "numbertext/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "cell/FloatingPointFault.h"
#include "numbertext/ConvertError.h"

namespace {

constexpr int kRoundingDigits = 18;   // significant digits of the first rounding
constexpr int kDecimals = 6;          // digits kept after the separator
constexpr int kScientificDigits = 15; // significant digits of the E form
constexpr int kScientificFrom = 18;   // decimal exponent from which the E form is used

// Adds one unit in the last place of a string of decimal digits. Returns
// true when the carry runs out of the front ("999" became "000").
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Rounds to `keep` leading digits, a 5 in the next place rounding up.
// Returns the change of the decimal exponent (1 when "99.." became "100..").
int RoundHalfUp(std::string& digits, std::size_t keep)
{
    if (keep >= digits.size()) return 0;
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up && IncrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        return 1;
    }
    return 0;
}

void StripTrailingZeros(std::string& digits)
{
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

std::string Scientific(std::string digits, int exponent, bool negative, std::string_view separator)
{
    exponent += RoundHalfUp(digits, kScientificDigits);
    StripTrailingZeros(digits);
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) {
        out += separator;
        out.append(digits, 1);
    }
    return out + "E" + std::to_string(exponent);
}

std::string Fixed(std::string digits, int exponent, bool negative, std::string_view separator)
{
    // digits[0] stands for 10^exponent. A leading zero gives the carry of a
    // value such as 0.0000005 a place to go.
    digits.insert(digits.begin(), '0');
    int integerDigits = exponent + 2; // digits before the separator, may be <= 0
    const int keep = integerDigits + kDecimals;
    if (keep <= 0) return "0";
    RoundHalfUp(digits, static_cast<std::size_t>(keep));

    // Pad so that the string holds every place from the first integer digit
    // down to the last kept decimal.
    if (integerDigits <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    if (static_cast<int>(digits.size()) < integerDigits) digits.append(integerDigits - digits.size(), '0');

    std::string integer = digits.substr(0, static_cast<std::size_t>(integerDigits));
    std::string fraction = digits.substr(static_cast<std::size_t>(integerDigits));
    StripTrailingZeros(fraction);
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);

    if (integer == "0" && fraction.empty()) return "0"; // also for −0 and tiny negatives
    std::string out = negative ? "-" : "";
    out += integer;
    if (!fraction.empty()) {
        out += separator;
        out += fraction;
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t pos)
{
    while (pos < s.size() && IsDigit(s[pos])) ++pos;
    return pos;
}

} // namespace

std::string FormatResult(double value, std::string_view decimalSeparator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";

    // Locale-independent, exactly rounded: d.ddddddddddddddddde±x
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                      kRoundingDigits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    std::string digits;
    digits += text[0];
    digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);

    const bool negative = value < 0;
    if (exponent >= kScientificFrom) return Scientific(digits, exponent, negative, decimalSeparator);
    return Fixed(digits, exponent, negative, decimalSeparator);
}

double ParseNumber(std::string_view text, std::string_view decimalSeparator)
{
    const TNumberRead read = ReadNumber(text, decimalSeparator);
    switch (read.status) {
    case TNumberStatus::Number: break;
    case TNumberStatus::NotANumber: throw EConvertError(std::string(text));
    case TNumberStatus::Overflow: throw EFloatingPointFault(TFaultKind::Overflow);
    }
    return read.value;
}

TNumberRead ReadNumber(std::string_view text, std::string_view decimalSeparator)
{
    constexpr TNumberRead kNotANumber{TNumberStatus::NotANumber, 0};
    if (decimalSeparator.empty()) decimalSeparator = ".";
    std::string_view body = text;
    while (!body.empty() && body.front() == ' ') body.remove_prefix(1);
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);

    std::size_t pos = 0;
    bool negative = false;
    if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) negative = body[pos++] == '-';

    const std::size_t integerBegin = pos;
    pos = SkipDigits(body, pos);
    const std::string_view integer = body.substr(integerBegin, pos - integerBegin);
    bool hasSeparator = false;
    std::string_view fraction;
    if (body.substr(pos).starts_with(decimalSeparator)) {
        hasSeparator = true;
        pos += decimalSeparator.size();
        const std::size_t fractionBegin = pos;
        pos = SkipDigits(body, pos);
        fraction = body.substr(fractionBegin, pos - fractionBegin);
    }
    if (integer.empty() && fraction.empty() && !hasSeparator) return kNotANumber;

    bool exponentNegative = false;
    std::string_view exponentDigits;
    if (pos < body.size() && (body[pos] == 'e' || body[pos] == 'E')) {
        ++pos;
        if (pos < body.size() && (body[pos] == '+' || body[pos] == '-')) exponentNegative = body[pos++] == '-';
        const std::size_t exponentBegin = pos;
        pos = SkipDigits(body, pos);
        exponentDigits = body.substr(exponentBegin, pos - exponentBegin);
    }
    if (pos != body.size()) return kNotANumber;

    // Saturate the exponent far beyond any double's range, so that a long run
    // of exponent digits cannot overflow the arithmetic below.
    constexpr std::int64_t kExponentLimit = 1'000'000'000'000;
    std::int64_t exponent = 0;
    for (const char c : exponentDigits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), kExponentLimit);
    if (exponentNegative) exponent = -exponent;

    std::string ascii;
    ascii.reserve(integer.size() + fraction.size() + 24);
    if (negative) ascii += '-';
    ascii += integer.empty() ? std::string_view("0") : integer;
    ascii += '.';
    ascii += fraction;
    ascii += 'e';
    ascii += std::to_string(exponent);

    double value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: decide by the decimal magnitude of the
        // first significant digit, which is far from 0 in both cases.
        const std::string digits = std::string(integer) + std::string(fraction);
        const std::size_t lead = digits.find_first_not_of('0');
        const std::int64_t magnitude =
            static_cast<std::int64_t>(integer.size()) - 1 - static_cast<std::int64_t>(lead) + exponent;
        if (magnitude >= 0) return {TNumberStatus::Overflow, 0};
        return {TNumberStatus::Number, negative ? -0.0 : 0.0};
    }
    if (ec != std::errc() || end != ascii.data() + ascii.size()) return kNotANumber;
    return {TNumberStatus::Number, value};
}
