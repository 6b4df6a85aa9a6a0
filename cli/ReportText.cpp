/*
 * Builds the text pieces that reports are put together from: figures, numbers, padding and quoted
 * strings. The csv and JSON figure lists both take their texts from FigureText, where an empty
 * string stands for a figure that was not reported. The functions share no changing state and
 * return new strings.
 */
#include "cli/ReportText.h"

#include <algorithm>
#include <charconv>

#include "numbertext/NumberText.h"

namespace {

constexpr char kHex[] = "0123456789abcdef";

} // namespace

std::string CsvFiguresHeader()
{
    std::string header;
    for (const TFigureLabel& label : kFigureLabels) {
        if (!header.empty()) header += ',';
        header += label.name;
        if (!label.asciiUnit.empty()) header += " [" + std::string(label.asciiUnit) + "]";
    }
    return header;
}

std::string FigureText(const TSweepRecord& record, std::size_t figureIndex)
{
    const std::optional<double>& value = record.Figure(static_cast<TFigure>(figureIndex));
    return value ? FormatResult(*value) : std::string();
}

std::string CsvFigures(const TSweepRecord& record)
{
    std::string figures;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        // The comma depends on the index, not on the text, so an unreported figure still leaves
        // its empty field and later ones stay under their headers.
        if (i > 0) figures += ',';
        figures += FigureText(record, i);
    }
    return figures;
}

// Figure texts are ASCII digits, ".", "-", "E", "+", "INF" and "NAN": no
// escaping needed.
std::string JsonFigures(const TSweepRecord& record)
{
    std::string figures;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        if (const std::string figure = FigureText(record, i); !figure.empty()) {
            // Tests the text so far instead of the index, since the first figures may have been
            // skipped and a leading comma would break the JSON.
            if (!figures.empty()) figures += ", ";
            figures += '"' + std::string(kFigureLabels[i].name) + "\": \"" + figure + '"';
        }
    }
    return figures;
}

std::string RoundTripNumber(double value)
{
    char buffer[32]; // the longest, "-1.2345678901234567e-308", takes 24
    // to_chars adds no terminating zero, so the string is made from the buffer's start and the
    // returned end.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
}

std::string JsonPoint(const TSweepRecord::TPoint& point)
{
    return "{\"V\": " + RoundTripNumber(point.V) + ", \"I\": " + RoundTripNumber(point.I) + '}';
}

std::string ShortestNumber(double value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "Ω", two bytes long,
    // is one column.
    const auto columns = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // The comparison keeps the unsigned subtraction from wrapping round. With width 6 and gap 2,
    // "Voc" gets 3 spaces and "Voc [V]" gets 2.
    text.append(std::max(minimumGap, width > columns ? width - columns : 0), ' ');
    return text;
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

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + string.
std::string QuotedText(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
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
