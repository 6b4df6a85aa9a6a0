/*
 * Turns the record of one finished sweep into a complete report string in text, csv or json. Two
 * parallel sets of formatters, one for the window's figures and one for the exact model's, differ
 * in how they get labels and figure texts but share the point helpers, so both reports lay out
 * their points alike. A switch on the format picks the formatter, which writes the figures first
 * and appends the points only when asked. No state is kept between calls.
 */
#include "report/SweepReport.h"

#include <string_view>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/ExactFigureText.h"
#include "report/ReportText.h"

namespace {

using TPoints = std::span<const TSweepRecord::TPoint>;

constexpr std::size_t kTextNameWidth = 4;     // "Pmax"
constexpr std::size_t kTextVoltageWidth = 25; // a 17-digit V with exponent, 23 characters, and a gap

// "Voc  = 0.66 [V]", "FF   = -": a figure line of the text format.
std::string TextFigureLine(std::string_view name, const std::string& text, std::string_view unit)
{
    // An empty text stands for a figure not reported. Padding "FF" to four characters before " = "
    // gives "FF   = ", so its equals sign lines up with the one after "Pmax".
    return PaddedTo(std::string(name), kTextNameWidth, 0) + " = " + (text.empty() ? "-" : text) + UnitSuffix(unit) +
           '\n';
}

// The point table after the figures, when asked for.
std::string TextPoints(TPoints points)
{
    std::string out = '\n' + PaddedTo("V [V]", kTextVoltageWidth, 2) + "I [A]\n";
    for (const TSweepRecord::TPoint& p : points) {
        out += PaddedTo(RoundTripNumber(p.V), kTextVoltageWidth, 2) + RoundTripNumber(p.I) + '\n';
    }
    return out;
}

std::string CsvPoints(TPoints points)
{
    std::string out = "\nV [V],I [A]\n";
    for (const TSweepRecord::TPoint& p : points) out += RoundTripNumber(p.V) + ',' + RoundTripNumber(p.I) + '\n';
    return out;
}

std::string JsonPointsMember(TPoints points)
{
    // Opens with a comma because it continues an object that already has members; it can't come
    // first. Without points the array closes at once, as "points": [].
    std::string out = ",\n  \"points\": [";
    if (!points.empty()) out += "\n    " + JsonPoints(points, ",\n    ") + "\n  ";
    return out + ']';
}

std::string Text(const TSweepRecord& record, bool points)
{
    std::string out;
    for (const TFigure figure : kFigures) {
        const TFigureLabel& label = LabelOf(figure);
        out += TextFigureLine(label.name, RecordFigureText(record, figure), label.unit);
    }
    return points ? out + TextPoints(record.Points()) : out;
}

// No cell needs quoting: names, units and numbers hold no comma, quote or line end.
std::string Csv(const TSweepRecord& record, bool points)
{
    std::string out = CsvFiguresHeader() + '\n' + CsvFigures(record) + '\n';
    return points ? out + CsvPoints(record.Points()) : out;
}

// No string needs escaping: names, units and figure texts are ASCII letters,
// digits, "%", ".", "-" and spaces. Points are finite, so they are JSON numbers.
std::string Json(const TSweepRecord& record, bool points)
{
    std::string units;
    for (const TFigureLabel& label : kFigureLabels) {
        units += '"' + std::string(label.name) + "\": \"" + std::string(label.asciiUnit) + "\", ";
    }
    units += "\"V\": \"V\", \"I\": \"A\"";

    std::string out = "{\n  \"units\": {" + units + "},\n  \"figures\": {" + JsonFigures(record) + "}";
    if (points) out += JsonPointsMember(record.Points());
    return out + "\n}\n";
}

std::string ExactText(const TExactRecord& record, bool points)
{
    std::string out;
    for (std::size_t i = 0; i < kExactFigureCount; ++i) {
        const TExactFigureLabel& label = kExactFigureLabels[i];
        // One index picks both label and figure text, so the label table must keep the order
        // ExactFigureText counts in.
        out += TextFigureLine(label.name, ExactFigureText(record.figures, i), label.unit);
    }
    return points ? out + TextPoints(record.points) : out;
}

std::string ExactCsv(const TExactRecord& record, bool points)
{
    std::string out = ExactCsvFiguresHeader() + '\n' + ExactCsvFigures(record.figures) + '\n';
    return points ? out + CsvPoints(record.points) : out;
}

// The figures are JSON numbers here, not the window's texts.
std::string ExactJson(const TExactRecord& record, bool points)
{
    std::string units;
    for (const TExactFigureLabel& label : kExactFigureLabels) {
        units += '"' + std::string(label.name) + "\": \"" + std::string(label.unit) + "\", ";
    }
    units += "\"V\": \"V\", \"I\": \"A\"";

    std::string out = "{\n  \"units\": {" + units + "},\n  \"figures\": {" + ExactJsonFigures(record.figures) + "}";
    if (points) out += JsonPointsMember(record.points);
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
    // Reached only by a value outside the three enumerators, which is then reported as text.
    return Text(record, points);
}

std::string FormatExactReport(const TExactRecord& record, TOutputFormat format, bool points)
{
    switch (format) {
    case TOutputFormat::Text: return ExactText(record, points);
    case TOutputFormat::Csv: return ExactCsv(record, points);
    case TOutputFormat::Json: return ExactJson(record, points);
    }
    return ExactText(record, points);
}
