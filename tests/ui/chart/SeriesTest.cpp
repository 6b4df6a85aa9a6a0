/*
 * Checks how the chart's series hold their points and report changes. A line series inserts each
 * point by its x, after those with an equal x, whereas a point series keeps the order of arrival.
 * Both take a callback that they run on a change, so they can be tested without a chart by
 * counting its calls. In a chart they are made by AddLineSeries and AddPointSeries, besides the
 * one that Series returns from the start.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"

namespace {

using charttest::PrintTo;

using TPoints = std::vector<std::pair<double, double>>;

// Reads the points back through the index accessors, so the tests compare what a caller sees; an
// empty series gives an empty list.
TPoints PointsOf(const TFastLineSeries& series)
{
    TPoints points;
    for (int i = 0; i < series.Count(); ++i) points.emplace_back(series.XValue(i), series.YValue(i));
    return points;
}

struct TInsertCase {
    const char* name;
    TPoints added;    // in arrival order
    TPoints expected; // as the series holds them
};

const TInsertCase kInsertCases[] = {
    {"Ascending", {{-0.2, 1}, {-0.19, 2}, {-0.18, 3}}, {{-0.2, 1}, {-0.19, 2}, {-0.18, 3}}},
    {"BelowAllGoesFirst", {{2, 1}, {3, 2}, {1, 3}}, {{1, 3}, {2, 1}, {3, 2}}},
    {"BetweenGoesBetween", {{1, 1}, {3, 2}, {2, 3}}, {{1, 1}, {2, 3}, {3, 2}}},
    // equal X keep their arrival order, also when inserted before the last
    {"EqualToLastAppends", {{1, 1}, {2, 2}, {2, 3}}, {{1, 1}, {2, 2}, {2, 3}}},
    {"EqualToEarlierGoesAfterIt", {{1, 1}, {1, 2}, {3, 3}, {1, 4}}, {{1, 1}, {1, 2}, {1, 4}, {3, 3}}},
    {"YIsNotOrdered", {{1, 5}, {2, -5}, {3, 0}}, {{1, 5}, {2, -5}, {3, 0}}},
};

class SeriesInsertCases : public ::testing::TestWithParam<TInsertCase> {};

TEST_P(SeriesInsertCases, KeepsXAscending)
{
    TChart chart;
    TFastLineSeries& series = *chart.Series();
    for (const auto& [x, y] : GetParam().added) series.AddXY(x, y);
    EXPECT_EQ(PointsOf(series), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesInsertCases, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Series, ClearEmptiesAndKeepsTheChartSettings)
{
    TChart chart;
    chart.LeftAxis().SetMinMax(-0.01, 0.005);
    chart.Series()->AddXY(0, 0);
    chart.Series()->AddXY(1, 1);
    chart.Series()->Clear();
    EXPECT_EQ(chart.Series()->Count(), 0);
    // The index is checked: after a Clear even 0 is out of range.
    EXPECT_THROW(chart.Series()->XValue(0), std::out_of_range);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -0.01);
    chart.Series()->AddXY(0.5, 0.25);
    EXPECT_EQ(PointsOf(*chart.Series()), (TPoints{{0.5, 0.25}}));
}

TEST(Series, ChangesOnlyAskForARedraw)
{
    // Declared before the series whose callback refers to it, so the counter outlives that series.
    int requests = 0;
    TFastLineSeries series([&requests] { ++requests; });
    series.AddXY(1, 1);
    series.AddXY(0, 2);
    series.Clear();
    // Three changes, three requests: the point inserted before the first asks once, just as an
    // appended one does.
    EXPECT_EQ(requests, 3);
}

TEST(PointSeries, KeepsArrivalOrderAndAsksForARedrawOnEveryChange)
{
    int requests = 0;
    TPointSeries series([&requests] { ++requests; });
    series.AddXY(2, 1);
    series.AddXY(1, 2);
    series.AddXY(2, 3);
    ASSERT_EQ(series.Count(), 3);
    EXPECT_EQ(series.XValue(1), 1);
    EXPECT_EQ(series.YValue(2), 3);
    EXPECT_THROW(series.XValue(3), std::out_of_range);
    series.SetColor(Qt::green);
    series.SetShape(TMarkerShape::Cross);
    series.SetRadius(5);
    series.Clear();
    EXPECT_EQ(series.Count(), 0);
    // Three added points, the colour, shape and radius, and the Clear make 7; the failed read of
    // index 3 asks for nothing.
    EXPECT_EQ(requests, 7);
}

TEST(PointSeries, RadiusStaysWithinOneToTwenty)
{
    TPointSeries series([] {});
    // TPoints serves here as a list of pairs, the radius asked for and the one kept. Values
    // outside 1 to 20 move to the nearer end, so −5 gives 1 and 21 gives 20.
    for (const auto& [asked, kept] : TPoints{{-5, 1}, {0, 1}, {1, 1}, {7, 7}, {20, 20}, {21, 20}, {1 << 30, 20}}) {
        series.SetRadius(static_cast<int>(asked));
        EXPECT_EQ(series.Radius(), kept) << asked;
    }
}

TEST(Series, AddedSeriesAreTheChartsOwnAndIndependent)
{
    TChart chart;
    TFastLineSeries* line = chart.AddLineSeries();
    TPointSeries* points = chart.AddPointSeries();
    TPointSeries* more = chart.AddPointSeries(); // earlier pointers stay valid
    line->AddXY(1, 1);
    points->AddXY(2, 2);
    more->AddXY(3, 3);
    // Points put into the added series do not show up in the chart's first one.
    EXPECT_EQ(chart.Series()->Count(), 0);
    EXPECT_EQ(line->Count(), 1);
    EXPECT_EQ(points->XValue(0), 2);
    EXPECT_EQ(more->XValue(0), 3);
}

} // namespace
