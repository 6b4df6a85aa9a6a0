#pragma once

#include <array>
#include <string>
#include <vector>

// Curves side by side in one csv table: a pair of columns per curve, each
// column headed by its own heading, the points below in the curve's order.
// A shorter curve leaves its cells empty below its last point.

struct TTableSeries {
    std::string xHeading; // UTF-8; quoted in the file where it must be
    std::string yHeading;
    std::vector<std::array<double, 2>> points; // (x, y)
};

// The table as csv: "," between cells, "\n" after every row, numbers with
// 17 significant digits and "." (they read back to the same doubles), a
// heading with a comma, a quote or a line end in double quotes. Nothing
// without series.
std::string SeriesTableCsv(const std::vector<TTableSeries>& series);
