/*
 * Turns a sweep record into one string in the chosen format. FormatSweepReport picks one of three
 * writers, and each walks the figures and their labels by the same index. Figures go through
 * FormatResult, while points get 17 digits, enough to read back the same double. The writers
 * differ in how they show a figure the sweep never reported: a dash in text, an empty cell in CSV,
 * no entry in JSON.
 */
#include "cli/SweepReport.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "numbertext/NumberText.h"

namespace {

struct TFigureLabel {
    std::string_view name;
    std::string_view unit;      // the window's unit label, % for its ㌫; "" for none
    std::string_view asciiUnit; // for the machine formats: "ohm" for Ω
};

// In TFigure order.
constexpr TFigureLabel kFigureLabels[kFigureCount] = {
    {"Voc", "V", "V"}, {"Isc", "A", "A"},     {"Pmax", "W", "W"},   {"FF", "", ""},
    {"u", "%", "%"},   {"Roc", "Ω", "ohm"}, {"Rsc", "Ω", "ohm"},
};

constexpr std::size_t kTextNameWidth = 4;     // "Pmax"
constexpr std::size_t kTextVoltageWidth = 25; // a 17-digit V with exponent, 23 characters, and a gap

const std::optional<double>& FigureAt(const TSweepRecord& record, std::size_t index)
{
    return record.Figure(static_cast<TFigure>(index));
}

// 17 significant digits as printf's "%.17g" writes them, whatever the locale.
std::string PointNumber(double value)
{
    char buffer[32]; // the longest, "-1.2345678901234567e-308", takes 24
    // to_chars writes no terminating zero, so the string ends at the pointer it returns.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17).ptr);
}

// Pads by bytes, not by displayed characters, so only ASCII text lines up. With width 25 and gap
// 2, a 5-byte text gets 20 spaces and a 24-byte one gets 2, running one past the column rather
// than touching the next.
std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap)
{
    text.append(std::max(minimumGap, width > text.size() ? width - text.size() : 0), ' ');
    return text;
}

std::string Text(const TSweepRecord& record, bool points)
{
    std::string out;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const TFigureLabel& label = kFigureLabels[i];
        const std::optional<double>& value = FigureAt(record, i);
        out += PaddedTo(std::string(label.name), kTextNameWidth, 0);
        out += " = ";
        out += value ? FormatResult(*value) : "-";
        if (!label.unit.empty()) out += " [" + std::string(label.unit) + "]";
        out += '\n';
    }
    if (points) {
        out += '\n' + PaddedTo("V [V]", kTextVoltageWidth, 2) + "I [A]\n";
        for (const TSweepRecord::TPoint& p : record.Points()) {
            out += PaddedTo(PointNumber(p.V), kTextVoltageWidth, 2) + PointNumber(p.I) + '\n';
        }
    }
    return out;
}

// No cell needs quoting: names, units and numbers hold no comma, quote or line end.
std::string Csv(const TSweepRecord& record, bool points)
{
    std::string header, figures;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const TFigureLabel& label = kFigureLabels[i];
        const std::optional<double>& value = FigureAt(record, i);
        // The comma depends on the index, not on a value being present, so a missing figure still
        // holds its column.
        if (i > 0) header += ',', figures += ',';
        header += label.name;
        if (!label.asciiUnit.empty()) header += " [" + std::string(label.asciiUnit) + "]";
        if (value) figures += FormatResult(*value);
    }
    std::string out = header + '\n' + figures + '\n';
    if (points) {
        out += "\nV [V],I [A]\n";
        for (const TSweepRecord::TPoint& p : record.Points()) out += PointNumber(p.V) + ',' + PointNumber(p.I) + '\n';
    }
    return out;
}

// No string needs escaping: names, units and figure texts are ASCII letters,
// digits, "%", ".", "-" and spaces. Points are finite, so they are JSON numbers.
std::string Json(const TSweepRecord& record, bool points)
{
    std::string units, figures;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const TFigureLabel& label = kFigureLabels[i];
        const std::string name = '"' + std::string(label.name) + "\": ";
        units += name + '"' + std::string(label.asciiUnit) + "\", ";
        if (const std::optional<double>& value = FigureAt(record, i)) {
            // Missing figures are skipped, so the first entry written need not be at index 0; the
            // separator therefore looks at the text so far.
            if (!figures.empty()) figures += ", ";
            // The figure is quoted to keep FormatResult's text exactly as it is, digits included.
            figures += name + '"' + FormatResult(*value) + '"';
        }
    }
    units += "\"V\": \"V\", \"I\": \"A\"";

    std::string out = "{\n  \"units\": {" + units + "},\n  \"figures\": {" + figures + "}";
    if (points) {
        out += ",\n  \"points\": [";
        const char* separator = "\n    ";
        for (const TSweepRecord::TPoint& p : record.Points()) {
            out += separator;
            out += "{\"V\": " + PointNumber(p.V) + ", \"I\": " + PointNumber(p.I) + '}';
            separator = ",\n    ";
        }
        // With no points the array closes at once as [], otherwise on a line of its own.
        out += record.Points().empty() ? "]" : "\n  ]";
    }
    return out + "\n}\n";
}

} // namespace

std::string FormatSweepReport(const TSweepRecord& record, TOutputFormat format, bool points)
{
    switch (format) {
    case TOutputFormat::Text: return Text(record, points);
    case TOutputFormat::Csv: return Csv(record, points);
    case TOutputFormat::Json: return Json(record, points);
    }
    // Reached only by a value that is none of the enumerators, which then gets the text report.
    return Text(record, points);
}
