#pragma once

#include <optional>
#include <string>
#include <string_view>

// The pieces of a text that is a number in the input fields' grammar.
struct TNumberPieces {
    bool negative = false;
    std::string integer;  // digits before the separator, possibly none
    std::string fraction; // digits after the separator, possibly none
    bool exponentNegative = false;
    std::string exponent; // exponent digits, possibly none
};

// Reads a text with a small state machine of its own, written apart from the
// program's reader so that the two can be compared: leading and trailing ASCII
// spaces, an optional sign, digits with at most one separator (at least a
// digit or the separator), an optional "e"/"E" with an optional sign and
// optional digits. Nothing when the text is outside the grammar.
std::optional<TNumberPieces> MatchNumberGrammar(std::string_view text, std::string_view separator);

// The correctly rounded double of the pieces by the C library, ±∞ when the
// magnitude is beyond the double range.
double ReferenceValue(const TNumberPieces& pieces);
