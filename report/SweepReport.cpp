#include "report/SweepReport.h"

#include <string_view>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/ReportText.h"

namespace {

constexpr std::size_t kTextNameWidth = 4;     // "Pmax"
constexpr std::size_t kTextVoltageWidth = 25; // a 17-digit V with exponent, 23 characters, and a gap

std::string Text(const TSweepRecord& record, bool points)
{
    std::string out;
    for (const TFigure figure : kFigures) {
        const TFigureLabel& label = LabelOf(figure);
        const std::string text = RecordFigureText(record, figure);
        out += PaddedTo(std::string(label.name), kTextNameWidth, 0);
        out += " = ";
        out += text.empty() ? "-" : text;
        if (!label.unit.empty()) out += " [" + std::string(label.unit) + "]";
        out += '\n';
    }
    if (points) {
        out += '\n' + PaddedTo("V [V]", kTextVoltageWidth, 2) + "I [A]\n";
        for (const TSweepRecord::TPoint& p : record.Points()) {
            out += PaddedTo(RoundTripNumber(p.V), kTextVoltageWidth, 2) + RoundTripNumber(p.I) + '\n';
        }
    }
    return out;
}

// No cell needs quoting: names, units and numbers hold no comma, quote or line end.
std::string Csv(const TSweepRecord& record, bool points)
{
    std::string out = CsvFiguresHeader() + '\n' + CsvFigures(record) + '\n';
    if (points) {
        out += "\nV [V],I [A]\n";
        for (const TSweepRecord::TPoint& p : record.Points())
            out += RoundTripNumber(p.V) + ',' + RoundTripNumber(p.I) + '\n';
    }
    return out;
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
    if (points) {
        out += ",\n  \"points\": [";
        if (!record.Points().empty()) out += "\n    " + JsonPoints(record, ",\n    ") + "\n  ";
        out += ']';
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
    return Text(record, points);
}
