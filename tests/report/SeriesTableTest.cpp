// Curves side by side in one csv: headings, uneven lengths, exact numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbertext/NumberText.h"
#include "report/SeriesTable.h"

namespace {

TEST(SeriesTable, PairsOfColumnsWithEmptyCellsBelowAShorterCurve)
{
    // The second curve has one point against three, so the later rows end in ",,": both of its
    // cells stay empty. Its headings are quoted because they hold a comma.
    const std::vector<TTableSeries> series = {
        {"実行 V [V]", "実行 I [A]", {{-0.2, -0.005}, {-0.19, 0.1}, {-0.18, 1e-300}}},
        {"Rs = 0.5 Ω, n = 1.3 V [V]", "Rs = 0.5 Ω, n = 1.3 I [A]", {{0.5, 2}}},
    };
    EXPECT_EQ(SeriesTableCsv(series),
              "実行 V [V],実行 I [A],\"Rs = 0.5 Ω, n = 1.3 V [V]\",\"Rs = 0.5 Ω, n = 1.3 I [A]\"\n"
              "-0.20000000000000001,-0.0050000000000000001,0.5,2\n"
              "-0.19,0.10000000000000001,,\n"
              "-0.17999999999999999,1e-300,,\n");
}

TEST(SeriesTable, NumbersReadBackToTheSameDoubles)
{
    // Neither 1.0 / 3 nor 0.1 is exact in binary, so digits lost in the csv would show as a
    // different double when read back.
    const std::vector<std::array<double, 2>> points = {{0.1, 1.0 / 3}, {-2.5e-17, 9.999999999999999e-9}};
    const std::string csv = SeriesTableCsv({{"x", "y", points}});
    // Starts just after the heading line.
    std::size_t at = csv.find('\n') + 1;
    for (const auto& point : points) {
        const std::size_t comma = csv.find(',', at), end = csv.find('\n', at);
        EXPECT_EQ(ParseNumber(csv.substr(at, comma - at)), point[0]);
        EXPECT_EQ(ParseNumber(csv.substr(comma + 1, end - comma - 1)), point[1]);
        at = end + 1;
    }
    // No series gives no text at all, not even a line end.
    EXPECT_EQ(SeriesTableCsv({}), "");
}

} // namespace
