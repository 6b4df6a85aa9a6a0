/*
 * Lays curves of different lengths side by side: the pass over the headings also finds the longest
 * curve, and the rows run to its length, each with two cells per curve.
 */
#include "report/SeriesTable.h"

#include <algorithm>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

namespace {

std::string Heading(const std::string& text)
{
    return text.find_first_of(",\"\r\n") == std::string::npos ? text : CsvQuoted(text);
}

} // namespace

std::string SeriesTableCsv(const std::vector<TTableSeries>& series)
{
    if (series.empty()) return {};
    std::string out;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < series.size(); ++i) {
        if (i > 0) out += ',';
        out += Heading(series[i].xHeading);
        out += ',';
        out += Heading(series[i].yHeading);
        rows = std::max(rows, series[i].points.size());
    }
    out += '\n';
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t i = 0; i < series.size(); ++i) {
            if (i > 0) out += ',';
            const std::vector<std::array<double, 2>>& points = series[i].points;
            if (row >= points.size()) {
                // With the separator above, one comma makes both empty cells: curves of 2 and 1
                // points give "x,y,," as the second row.
                out += ',';
                continue;
            }
            out += RoundTripNumber(points[row][0]) + ',' + RoundTripNumber(points[row][1]);
        }
        out += '\n';
    }
    return out;
}
