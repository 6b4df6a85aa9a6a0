/*
 * Checks a text against a number grammar token by token, collecting its digit strings, and turns
 * those into a double through the C library. MatchNumberGrammar classes the characters, steps the
 * state with Next and files each digit by the state it leads to; Accepting then judges the state
 * the text ended in. ReferenceValue rebuilds a decimal with '.' from the pieces, so the separator
 * of the text no longer matters there.
 */
#include "fuzz/NumberGrammar.h"

#include <cstdlib>

namespace {

enum class TToken { Space, Sign, Digit, Separator, Exponent, Other };

enum class TState {
    Lead,     // blanks so far
    Signed,   // a sign, nothing after it yet
    Integer,  // integer digits
    Fraction, // the separator has been seen
    Exponent, // "e" or "E"
    ExponentSign,
    ExponentDigits,
    Trail, // blanks after a complete number
    Rejected,
};

TState Next(TState state, TToken token)
{
    switch (state) {
    case TState::Lead:
        if (token == TToken::Space) return TState::Lead;
        if (token == TToken::Sign) return TState::Signed;
        if (token == TToken::Digit) return TState::Integer;
        if (token == TToken::Separator) return TState::Fraction;
        return TState::Rejected;
    case TState::Signed:
        if (token == TToken::Digit) return TState::Integer;
        if (token == TToken::Separator) return TState::Fraction;
        return TState::Rejected;
    case TState::Integer:
        if (token == TToken::Digit) return TState::Integer;
        if (token == TToken::Separator) return TState::Fraction;
        if (token == TToken::Exponent) return TState::Exponent;
        if (token == TToken::Space) return TState::Trail;
        return TState::Rejected;
    case TState::Fraction:
        if (token == TToken::Digit) return TState::Fraction;
        if (token == TToken::Exponent) return TState::Exponent;
        if (token == TToken::Space) return TState::Trail;
        return TState::Rejected;
    case TState::Exponent:
        if (token == TToken::Sign) return TState::ExponentSign;
        // A sign is taken only right after the "e"; the other moves are shared by the three
        // exponent states. So "1e", "1e+" and "1e+5" are all taken, while "1e+-5" is rejected.
        [[fallthrough]];
    case TState::ExponentSign:
    case TState::ExponentDigits:
        if (token == TToken::Digit) return TState::ExponentDigits;
        if (token == TToken::Space) return TState::Trail;
        return TState::Rejected;
    case TState::Trail: return token == TToken::Space ? TState::Trail : TState::Rejected;
    case TState::Rejected: break;
    }
    return TState::Rejected;
}

// Empty or blank text ends in Lead and a lone sign in Signed, so neither is a number; a lone
// separator ends in Fraction and is one.
bool Accepting(TState state) { return state != TState::Lead && state != TState::Signed && state != TState::Rejected; }

} // namespace

std::optional<TNumberPieces> MatchNumberGrammar(std::string_view text, std::string_view separator)
{
    TNumberPieces pieces;
    TState state = TState::Lead;
    std::size_t pos = 0;
    while (pos < text.size() && state != TState::Rejected) {
        // The separator may be several bytes; it is tried before the single
        // characters so that none of its bytes is read on its own.
        if (!separator.empty() && text.substr(pos).starts_with(separator)) {
            // An empty separator is kept out above: it would match twice without advancing, and
            // the second match would reject every text.
            state = Next(state, TToken::Separator);
            pos += separator.size();
            continue;
        }
        const char c = text[pos++];
        TToken token = TToken::Other;
        if (c == ' ')
            token = TToken::Space;
        else if (c == '+' || c == '-')
            token = TToken::Sign;
        else if (c >= '0' && c <= '9')
            token = TToken::Digit;
        else if (c == 'e' || c == 'E')
            token = TToken::Exponent;

        state = Next(state, token);
        // Signed is entered only on a sign and left at the next token, so `c` is that sign;
        // ExponentSign works alike.
        if (state == TState::Signed) pieces.negative = c == '-';
        if (state == TState::ExponentSign) pieces.exponentNegative = c == '-';
        // The state is the one after the step, so the digit that moves Lead to Integer is kept
        // too: "-12.5e3" gives "12", "5" and "3".
        if (token == TToken::Digit) {
            if (state == TState::Integer) pieces.integer += c;
            if (state == TState::Fraction) pieces.fraction += c;
            if (state == TState::ExponentDigits) pieces.exponent += c;
        }
    }
    if (!Accepting(state)) return std::nullopt;
    return pieces;
}

double ReferenceValue(const TNumberPieces& pieces)
{
    // strtod in the C locale reads "[-]digits.digitse[-]digits" exactly and
    // rounds correctly, whatever the length of the digit strings.
    std::string c = pieces.negative ? "-" : "";
    // Missing digits become zeros: "-.5e" is passed on as "-0.5e0".
    c += pieces.integer.empty() ? "0" : pieces.integer;
    c += '.';
    c += pieces.fraction;
    c += 'e';
    if (pieces.exponentNegative) c += '-';
    c += pieces.exponent.empty() ? "0" : pieces.exponent;
    return std::strtod(c.c_str(), nullptr);
}
