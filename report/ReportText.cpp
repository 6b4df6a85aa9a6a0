/*
 * Turns a sweep's record into csv and JSON text. An empty figure text stands for a figure without
 * a value: the csv form keeps it as an empty cell, the JSON form drops the member.
 */
#include "report/ReportText.h"

#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"

std::string RecordFigureText(const TSweepRecord& record, TFigure figure)
{
    const std::optional<double>& value = record.Figure(figure);
    return value ? FormatResult(*value) : std::string();
}

std::string CsvFigures(const TSweepRecord& record)
{
    std::string figures;
    for (const TFigure figure : kFigures) {
        // Tested by figure, not by `figures` being empty: a first figure without a value must
        // still get its comma, or the later cells would move one column left.
        if (figure != kFigures.front()) figures += ',';
        figures += RecordFigureText(record, figure);
    }
    return figures;
}

// Figure texts are ASCII digits, ".", "-", "E", "+", "INF" and "NAN": no
// escaping needed.
std::string JsonFigures(const TSweepRecord& record)
{
    std::string figures;
    for (const TFigure figure : kFigures) {
        if (const std::string text = RecordFigureText(record, figure); !text.empty()) {
            if (!figures.empty()) figures += ", ";
            figures += '"' + std::string(LabelOf(figure).name) + "\": \"" + text + '"';
        }
    }
    return figures;
}

std::string JsonPoints(std::span<const TSweepRecord::TPoint> points, std::string_view separator)
{
    std::string text;
    for (const TSweepRecord::TPoint& point : points) {
        if (!text.empty()) text += separator;
        text += "{\"V\": " + RoundTripNumber(point.V) + ", \"I\": " + RoundTripNumber(point.I) + '}';
    }
    return text;
}
