#pragma once

#include <string>
#include <string_view>

// The text of every figure shown in a result field, in the "#0.######" form:
// six decimals at most, no grouping, "INF", "-INF", "NAN", and the E form
// with up to 15 significant digits from a magnitude of 1e18 on. UTF-8.
std::string FormatResult(double value, std::string_view decimalSeparator = ".");

// Reads an input field: leading and trailing ASCII spaces, an optional sign,
// digits with at most one separator, an optional exponent whose digits may be
// absent. Throws EConvertError for any other text, and EFloatingPointFault
// (overflow) for a magnitude beyond the double range; a value below the
// smallest double becomes 0. UTF-8; the separator may be several bytes.
double ParseNumber(std::string_view text, std::string_view decimalSeparator = ".");

// What ReadNumber makes of a text: a number, a text that is none, or a
// number whose magnitude lies beyond the double range.
enum class TNumberStatus { Number, NotANumber, Overflow };

struct TNumberRead {
    TNumberStatus status = TNumberStatus::NotANumber;
    double value = 0; // with TNumberStatus::Number
};

// ParseNumber's grammar and values without exceptions: for readers that
// meet many texts that are not numbers (a table's header, a fuzzer's input),
// where a throw for each would cost more than the reading.
TNumberRead ReadNumber(std::string_view text, std::string_view decimalSeparator = ".");
