/*
 * Checks the ranges a TChart shows and the pictures it paints on a caller's painter. DataExtent
 * gathers a box from the points, WithMargin widens such a box, and ZoomTo puts a box on the bottom
 * and left axes. The first zoom saves the ranges it replaces, so RestoreRanges goes back past
 * several zooms to the design; a refused box saves nothing. Render is compared pixel by pixel with
 * a grab of the widget, then drawn at twice the scale to show that lines are drawn anew at that
 * resolution.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "tests/support/ChartPixels.h"
#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/chart/ChartGeometry.h"

namespace {

using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares within a few units in the last place, since margins worked out in doubles carry
// rounding.
void ExpectBox(const TValueBox& actual, const TValueBox& expected)
{
    EXPECT_DOUBLE_EQ(actual.xMin, expected.xMin);
    EXPECT_DOUBLE_EQ(actual.xMax, expected.xMax);
    EXPECT_DOUBLE_EQ(actual.yMin, expected.yMin);
    EXPECT_DOUBLE_EQ(actual.yMax, expected.yMax);
}

// A point with one coordinate that is not finite is dropped as a whole. The box shows it: (1, ∞)
// does not push xMax to 1, and (NaN, 5) and (−∞, 100) do not raise yMax above 0.5. Without points
// there is no extent at all.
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

// The boxes have a zero width, a reversed y range, an infinite end and a NaN. One bad range is
// enough to refuse the whole box, so the axis with the proper range does not move either.
TEST(ChartView, ZoomToABoxWithoutProperRangesChangesNothing)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    for (const TValueBox& box :
         {TValueBox{1, 1, 0, 1}, TValueBox{0, 1, 2, -2}, TValueBox{0, kInf, 0, 1}, TValueBox{std::nan(""), 1, 0, 1}}) {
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

// A span of 1 grows by 0.05 on each side. A span of zero takes the fraction from the value
// instead, 5 % of 2 being 0.1, and at zero itself a plain 0.05. Where the span or a padded end
// would overflow to infinity, that axis keeps both its ends while the other still grows.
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

TEST(ChartView, RenderDrawsOnAMovedPainterAndLeavesItsSettingsAsTheyWere)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    // The reference picture, in the same format as the page below, so that the two images can
    // compare equal.
    const QImage screen = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // A page with the chart placed inside it, as a report would draw it, and
    // settings of the page's own.
    const QPoint at(37, 23);
    QImage page(chart.size() + QSize(60, 40), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(at);
    const QPen pen(Qt::green, 3, Qt::DashLine);
    const QBrush brush(Qt::yellow);
    const QFont font(QStringLiteral("Sans"), 20);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    chart.Render(painter);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.font(), font);
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(at.x(), at.y()));
    EXPECT_FALSE(painter.hasClipping());
    painter.end();

    const QRect chartOnPage(at, chart.size());
    EXPECT_EQ(page.copy(chartOnPage), screen);
    int besideTheChart = 0;
    // Counts the pixels outside the chart's rectangle that are no longer white; each comparison
    // adds 0 or 1.
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            besideTheChart += !chartOnPage.contains(x, y) && page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(besideTheChart, 0);
}

// The chart drawn on an image of `scale` times its size in pixels.
QImage RenderAt(const TChart& chart, int scale)
{
    QImage image(chart.size() * scale, QImage::Format_RGB32);
    // The ratio lets the painter work in the chart's own size while the image has `scale` times as
    // many pixels each way.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    chart.Render(painter);
    painter.end();
    // Back to 1, so that callers get a plain image in device pixels.
    image.setDevicePixelRatio(1);
    return image;
}

TEST(ChartView, RenderAtTwiceTheScaleDrawsAtThatResolutionNotEnlarged)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    const QImage once = RenderAt(chart, 1);
    const QImage twice = RenderAt(chart, 2);
    ASSERT_EQ(twice.size(), chart.size() * 2);

    // The curve's stroke where it runs flat, at 0.2 V: one pixel at 1×, two
    // device pixels at 2×.
    const int x = static_cast<int>(std::lround(chart.Layout().bottom.scale.ToPixel(0.2)));
    const std::vector<int> thin = chartpixels::RedRows(once, x);
    // At twice the scale column x covers the device columns 2x and 2x + 1, and row r likewise
    // begins near 2r.
    const std::vector<int> wide = chartpixels::RedRows(twice, 2 * x);
    ASSERT_EQ(thin.size(), 1u);
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(wide[1], wide[0] + 1);
    EXPECT_NEAR(wide[0], 2 * thin[0], 1);

    // Drawn, not enlarged: the curve's edges fall on odd device pixels too.
    const QRgb red = qRgb(255, 0, 0);
    // In a picture enlarged by two each 2 × 2 block has one colour, so none is mixed; many mixed
    // blocks mean that the curve was drawn finer.
    EXPECT_GT(chartpixels::MixedBlocks(twice, red), 100);
    EXPECT_EQ(chartpixels::MixedBlocks(chartpixels::EnlargedTwice(once), red), 0) << "the check sees an enlargement";
}

} // namespace
