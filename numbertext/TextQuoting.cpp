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
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap)
{
    const auto columns = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    text.append(std::max(minimumGap, width > columns ? width - columns : 0), ' ');
    return text;
}
