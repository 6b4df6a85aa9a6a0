/*
 * Builds the pieces of a study's output as strings: a header, a row for each cell, and a second
 * table of points where one is wanted. The constructor fixes the format and the text column
 * widths, and the other methods only read them, so a cell's text depends on its arguments alone.
 * Cell and ExactCell differ in where the figures come from and share the row builders. The pieces
 * fit together in the order Header, rows with RowSeparator before each, Footer, then PointsHeader
 * and the point lines.
 */
#include "report/StudyReport.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/ExactFigureText.h"
#include "report/ReportText.h"

namespace {

constexpr std::size_t kTextColumnWidth = 14;    // 13 characters and a gap: FormatResult's usual texts and more
constexpr std::size_t kLongestNumber = 24;      // "-1.2345678901234567e-308"
constexpr std::size_t kValuesMeasured = 10'000; // a longer axis takes the widest column at once
constexpr std::size_t kTextCellWidth = 8;       // the point table's cell number
constexpr std::size_t kTextVoltageWidth = 25;   // a 17-digit V with exponent, 23 characters, and a gap
constexpr std::size_t kTextExactWidth = kLongestNumber + 1; // an exact figure's shortest text and a gap

// "S,Jo,Jph,Rs,Rsh,n,T"
std::string CsvParametersHeader()
{
    std::string header;
    for (const std::string_view name : kParameterNames) {
        if (!header.empty()) header += ',';
        header += name;
    }
    return header;
}

std::string TrimmedRight(std::string text)
{
    // For a text that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, so
    // the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Wide enough for every value of the axis and a gap, and never narrower than
// a figure's column.
std::size_t TextColumnWidth(const TStudyReport::TParameterColumn& column)
{
    // The loop below formats every value just to measure it; past the limit the column gets 24 + 1
    // = 25 characters without that pass.
    if (column.count > kValuesMeasured) return kLongestNumber + 1;
    std::size_t width = kTextColumnWidth;
    for (std::size_t i = 0; i < column.count; ++i) width = std::max(width, ShortestNumber(column.value(i)).size() + 1);
    return width;
}

// Takes the same widths as the rows do, so that headings and values line up. The error column
// comes last and unpadded, since its text may have any length.
std::string TextHeader(const std::array<std::size_t, kParameterCount>& parameterWidths, bool exact)
{
    std::string header;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        header += PaddedTo(std::string(kParameterNames[i]), parameterWidths[i], 1);
    }
    const auto column = [&header](std::string_view nameText, std::string_view unit, std::size_t width) {
        header += PaddedTo(std::string(nameText) + UnitSuffix(unit), width, 1);
    };
    if (exact) {
        for (const TExactFigureLabel& label : kExactFigureLabels) column(label.name, label.unit, kTextExactWidth);
    } else {
        for (const TFigureLabel& label : kFigureLabels) column(label.name, label.unit, kTextColumnWidth);
    }
    return header + "error\n";
}

std::string TextParameters(const TCellParameters& p, const std::array<std::size_t, kParameterCount>& parameterWidths)
{
    std::string row;
    const TParameterValues values = ParameterValues(p);
    for (std::size_t i = 0; i < kParameterCount; ++i) row += PaddedTo(ShortestNumber(values[i]), parameterWidths[i], 1);
    return row;
}

// Without an error the row would end in the last figure's padding, so that is trimmed; with one
// the padding stays, as it puts the error under its heading.
std::string TextRowEnd(std::string row, const std::string& error)
{
    return (error.empty() ? TrimmedRight(std::move(row)) : row + error) + '\n';
}

std::string TextRow(const TCellParameters& p, const TSweepRecord& record, const std::string& error,
                    const std::array<std::size_t, kParameterCount>& parameterWidths)
{
    std::string row = TextParameters(p, parameterWidths);
    for (const TFigure figure : kFigures) {
        const std::string text = RecordFigureText(record, figure);
        // The dash holds the place of a figure without a value, so the columns can still be
        // counted in a row split at blanks.
        row += PaddedTo(text.empty() ? "-" : text, kTextColumnWidth, 1);
    }
    return TextRowEnd(std::move(row), error);
}

std::string ExactTextRow(const TCellParameters& p, const TKeyPoints& figures, const std::string& error,
                         const std::array<std::size_t, kParameterCount>& parameterWidths)
{
    std::string row = TextParameters(p, parameterWidths);
    for (std::size_t i = 0; i < kExactFigureCount; ++i) {
        const std::string text = ExactFigureText(figures, i);
        row += PaddedTo(text.empty() ? "-" : text, kTextExactWidth, 1);
    }
    return TextRowEnd(std::move(row), error);
}

// `figures` already joined by ",".
std::string CsvRow(const TCellParameters& p, const std::string& figures, const std::string& error)
{
    std::string row;
    for (const double value : ParameterValues(p)) row += RoundTripNumber(value) + ',';
    // This comma is written with or without an error, so the last cell is there in every row, if
    // only as an empty one.
    row += figures + ',';
    if (!error.empty()) row += CsvQuoted(error);
    return row + '\n';
}

// `figures` already as JSON members.
std::string JsonRow(const TCellParameters& p, const std::string& figures, const std::string& error,
                    std::optional<std::span<const TSweepRecord::TPoint>> points)
{
    std::string row = "  {";
    const TParameterValues values = ParameterValues(p);
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        // The trailing comma is right even for the last parameter, because "figures" follows in
        // every row, with empty braces when there are none.
        row += '"' + std::string(kParameterNames[i]) + "\": " + RoundTripNumber(values[i]) + ", ";
    }
    row += "\"figures\": {" + figures + "}";
    if (!error.empty()) row += ", \"error\": " + JsonString(error);
    if (points) row += ", \"points\": [" + JsonPoints(*points, ", ") + ']';
    return row + '}';
}

// The cell number is repeated on each line and counts from 1, so index 0 is written as cell 1. Any
// format but csv is laid out as text, so callers keep JSON out.
std::string PointLines(std::size_t index, std::span<const TSweepRecord::TPoint> points, TOutputFormat format)
{
    const std::string cell = std::to_string(index + 1);
    std::string lines;
    for (const TSweepRecord::TPoint& point : points) {
        if (format == TOutputFormat::Csv) {
            lines += cell + ',' + RoundTripNumber(point.V) + ',' + RoundTripNumber(point.I) + '\n';
        } else {
            lines += PaddedTo(cell, kTextCellWidth, 2) + PaddedTo(RoundTripNumber(point.V), kTextVoltageWidth, 2) +
                     RoundTripNumber(point.I) + '\n';
        }
    }
    return lines;
}

} // namespace

TStudyReport::TStudyReport(TOutputFormat format, bool points, const TParameterColumns& columns, bool exact)
    : format_(format), points_(points), exact_(exact), parameterWidths_{}
{
    // Only the text form aligns its columns; for the others the widths stay 0 and the axes are not
    // formatted at all.
    if (format_ != TOutputFormat::Text) return;
    for (std::size_t i = 0; i < kParameterCount; ++i) parameterWidths_[i] = TextColumnWidth(columns[i]);
}

std::string TStudyReport::Header() const
{
    switch (format_) {
    case TOutputFormat::Text: return TextHeader(parameterWidths_, exact_);
    case TOutputFormat::Csv:
        return CsvParametersHeader() + ',' + (exact_ ? ExactCsvFiguresHeader() : CsvFiguresHeader()) + ",error\n";
    case TOutputFormat::Json: return "[\n";
    }
    return {};
}

// In text and csv the points come back apart from the row, because they belong to the second
// table, after all the rows; in JSON they go inside the row's object and `points` stays empty.
TStudyCellText TStudyReport::Cell(std::size_t index, const TCellParameters& p, const TSweepRecord& record,
                                  const std::string& error) const
{
    TStudyCellText text;
    const std::span<const TSweepRecord::TPoint> points = record.Points();
    switch (format_) {
    case TOutputFormat::Text: text.row = TextRow(p, record, error, parameterWidths_); break;
    case TOutputFormat::Csv: text.row = CsvRow(p, CsvFigures(record), error); break;
    case TOutputFormat::Json:
        // The choice made at construction decides whether the optional is set, not the number of
        // points, so a cell without points still shows an empty array.
        text.row = JsonRow(p, JsonFigures(record), error, points_ ? std::optional(points) : std::nullopt);
        break;
    }
    if (points_ && format_ != TOutputFormat::Json) text.points = PointLines(index, points, format_);
    return text;
}

// Works as Cell does, with figures from the key points. Its rows match Header only in a report
// constructed with `exact` true, which selects the exact figures' headings and widths.
TStudyCellText TStudyReport::ExactCell(std::size_t index, const TCellParameters& p, const TExactRecord& record,
                                       const std::string& error) const
{
    TStudyCellText text;
    const std::span<const TSweepRecord::TPoint> points = record.points;
    switch (format_) {
    case TOutputFormat::Text: text.row = ExactTextRow(p, record.figures, error, parameterWidths_); break;
    case TOutputFormat::Csv: text.row = CsvRow(p, ExactCsvFigures(record.figures), error); break;
    case TOutputFormat::Json:
        text.row = JsonRow(p, ExactJsonFigures(record.figures), error, points_ ? std::optional(points) : std::nullopt);
        break;
    }
    if (points_ && format_ != TOutputFormat::Json) text.points = PointLines(index, points, format_);
    return text;
}

// Goes before the row of that index, so that no comma follows the last one, which JSON forbids.
// Rows must therefore be written from index 0 on; text and csv rows carry their own line ends.
std::string TStudyReport::RowSeparator(std::size_t index) const
{
    return format_ == TOutputFormat::Json && index > 0 ? ",\n" : "";
}

// The leading line end leaves a blank line between the rows and the point table. JSON has no such
// table, its points being in the rows.
std::string TStudyReport::PointsHeader() const
{
    if (!points_) return {};
    switch (format_) {
    case TOutputFormat::Text:
        return '\n' + PaddedTo("cell", kTextCellWidth, 2) + PaddedTo("V [V]", kTextVoltageWidth, 2) + "I [A]\n";
    case TOutputFormat::Csv: return "\ncell,V [V],I [A]\n";
    case TOutputFormat::Json: return {};
    }
    return {};
}

// The first line end closes the last JSON row; a study without rows gives "[", a blank line and
// "]", still a valid empty array.
std::string TStudyReport::Footer() const { return format_ == TOutputFormat::Json ? "\n]\n" : ""; }
