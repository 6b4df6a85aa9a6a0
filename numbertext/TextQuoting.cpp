/*
 * Wraps texts for messages, JSON, csv and aligned columns. PrintableQuoted takes one code point at
 * a time from FirstCodePoint and escapes what is invalid or a control character. JsonString and
 * CsvQuoted look only for ASCII bytes, which never occur inside a multi-byte UTF-8 sequence, so
 * they need no decoding.
 */
#include "numbertext/TextQuoting.h"

#include <algorithm>

namespace {

constexpr char kHex[] = "0123456789abcdef";

} // namespace

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + string.
std::string QuotedText(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

namespace {

// The length of the UTF-8 sequence that starts `text`, 0 when it is not
// valid UTF-8 (overlong forms, surrogates and code points beyond U+10FFFF
// included), and whether it is a control character.
struct TCodePoint {
    std::size_t length;
    bool control;
};

TCodePoint FirstCodePoint(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The lead byte is read unchecked, so `text` must not be empty; PrintableQuoted's loop
    // condition sees to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead < 0x20 || lead == 0x7F};
    std::size_t length = 0;
    char32_t value = 0;
    // C0 and C1 could only start overlong forms and F5 upwards lies beyond U+10FFFF, so they fall
    // to the last branch with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, value = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, value = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, value = lead & 0x07;
    else
        return {0, false};
    if (text.size() < length) return {0, false};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {0, false};
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return {0, false};
    return {length, value >= 0x80 && value < 0xA0};
}

} // namespace

std::string PrintableQuoted(std::string_view text, std::size_t maxCharacters)
{
    std::string quoted(1, '\'');
    std::size_t characters = 0;
    while (!text.empty()) {
        // Tested while text remains, so a text of exactly maxCharacters code points gets no dots.
        if (characters == maxCharacters) {
            quoted += "...";
            break;
        }
        const TCodePoint point = FirstCodePoint(text);
        if (point.length == 0 || point.control) {
            // An invalid sequence has length 0; taking one byte of it keeps the loop moving and
            // lets decoding resume at the next byte.
            const std::size_t bytes = std::max<std::size_t>(point.length, 1);
            for (std::size_t i = 0; i < bytes; ++i) {
                const auto b = static_cast<unsigned char>(text[i]);
                quoted += "\\x";
                quoted += kHex[b >> 4];
                quoted += kHex[b & 0xF];
            }
            text.remove_prefix(bytes);
        } else {
            quoted += text.substr(0, point.length);
            text.remove_prefix(point.length);
        }
        ++characters;
    }
    quoted += '\'';
    return quoted;
}

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string CsvQuoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        // A field holding a"b comes out as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string UnitSuffix(std::string_view unit) { return unit.empty() ? std::string() : " [" + std::string(unit) + "]"; }

std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap)
{
    const auto columns = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // The comparison keeps the unsigned subtraction from wrapping. With width 10 and minimumGap 2,
    // a text of 5 columns gets 5 spaces and one of 9 gets 2, passing the width.
    text.append(std::max(minimumGap, width > columns ? width - columns : 0), ' ');
    return text;
}
