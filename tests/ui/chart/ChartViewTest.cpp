#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <QImage>
#include <QPainter>

#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/chart/ChartGeometry.h"

namespace {

using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();

void ExpectBox(const TValueBox& actual, const TValueBox& expected)
{
    EXPECT_DOUBLE_EQ(actual.xMin, expected.xMin);
    EXPECT_DOUBLE_EQ(actual.xMax, expected.xMax);
    EXPECT_DOUBLE_EQ(actual.yMin, expected.yMin);
    EXPECT_DOUBLE_EQ(actual.yMax, expected.yMax);
}

TEST(ChartView, DataExtentCoversEveryFinitePointOfEverySeries)
{
    TChart chart;
    EXPECT_FALSE(chart.DataExtent().has_value());
    chart.Series()->AddXY(0, 0);
    chart.Series()->AddXY(1, kInf);
    chart.Series()->AddXY(std::nan(""), 5);
    chart.AddLineSeries()->AddXY(-2, 0.5);
    TPointSeries* points = chart.AddPointSeries();
    points->AddXY(0.5, -3);
    points->AddXY(-kInf, 100);
    const std::optional<TValueBox> extent = chart.DataExtent();
    ASSERT_TRUE(extent.has_value());
    ExpectBox(*extent, {-2, 0.5, -3, 0.5});
}

TEST(ChartView, ZoomToShowsTheBoxAndTheRestoreGoesBackToTheDesign)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    chart.ZoomTo({0, 1, -0.001, 0.001});
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 0.001);
    chart.ZoomTo({0.5, 0.6, 0, 0.0001}); // a second zoom keeps the first saved ranges
    chart.RestoreRanges();
    EXPECT_EQ(chart.BottomAxis().Minimum(), -0.2);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 1.6);
    EXPECT_EQ(chart.LeftAxis().Minimum(), -0.01);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 0.005);
}

TEST(ChartView, ZoomToABoxWithoutProperRangesChangesNothing)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    for (const TValueBox& box : {TValueBox{1, 1, 0, 1}, TValueBox{0, 1, 2, -2}, TValueBox{0, kInf, 0, 1},
                                 TValueBox{std::nan(""), 1, 0, 1}}) {
        chart.ZoomTo(box);
        EXPECT_EQ(chart.BottomAxis().Minimum(), -0.2);
        EXPECT_EQ(chart.LeftAxis().Maximum(), 0.005);
    }
    chart.RestoreRanges(); // nothing was saved: still the design
    EXPECT_EQ(chart.BottomAxis().Maximum(), 1.6);
}

struct TMarginCase {
    const char* name;
    TValueBox box;
    TValueBox grown; // by 5 %
};

const TMarginCase kMarginCases[] = {
    {"Ordinary", {-0.2, 0.8, -0.005, 0.005}, {-0.25, 0.85, -0.0055, 0.0055}},
    {"PointAwayFromZero", {2, 2, -4, -4}, {1.9, 2.1, -4.2, -3.8}},
    {"PointAtZero", {0, 0, 0, 0}, {-0.05, 0.05, -0.05, 0.05}},
    {"SpanBeyondTheDoubles", {-DBL_MAX, DBL_MAX, 0, 1}, {-DBL_MAX, DBL_MAX, -0.05, 1.05}},
    {"PaddingBeyondTheDoubles", {0, DBL_MAX, 0, 1}, {0, DBL_MAX, -0.05, 1.05}},
};

class ChartViewMargin : public ::testing::TestWithParam<TMarginCase> {};

TEST_P(ChartViewMargin, GrowsEachSideByAFractionOfTheSpan)
{
    ExpectBox(WithMargin(GetParam().box, 0.05), GetParam().grown);
}

INSTANTIATE_TEST_SUITE_P(ChartView, ChartViewMargin, ::testing::ValuesIn(kMarginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChartView, RenderDrawsWhatTheScreenShows)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    const QImage screen = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage rendered(chart.size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    chart.Render(painter);
    painter.end();
    EXPECT_EQ(rendered, screen);

    // Twice the size: the same picture at twice the resolution.
    QImage twice(chart.size() * 2, QImage::Format_RGB32);
    twice.setDevicePixelRatio(2);
    QPainter twicePainter(&twice);
    chart.Render(twicePainter);
    twicePainter.end();
    int red = 0;
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x) red += twice.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 400);
}

} // namespace
