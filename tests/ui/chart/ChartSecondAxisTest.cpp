// The chart's general features for comparing curves: a logarithmic left
// axis (its scale, decade labels, magnitudes and sign changes), a second
// value axis on the right, marks that tell their values on hover, and the
// series shown, for taking them out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ChartPixels.h"
#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/AxisLabels.h"
#include "ui/chart/AxisScale.h"
#include "ui/chart/Chart.h"

namespace {

using charttest::PrintTo;

// The colours looked for in grabbed pictures, as exact RGB values. The right axis's test series is
// given kGreen itself, so a count of kGreen finds that series' pixels.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 128, 0);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Converts to RGB32, whose pixels read back with full alpha, so that they compare equal to values
// made with qRgb.
QImage Picture(TChart& chart) { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// ---- the logarithmic scale -------------------------------------------------

struct TLogPixelCase {
    const char* name;
    double value;
    double px; // NaN: no pixel
};

// 1e-9 ... 1e-1 A over rows 100 (bottom) ... 20 (top): 10 px a decade.
const TLogPixelCase kLogPixels[] = {
    {"BottomEnd", 1e-9, 100},
    {"TopEnd", 1e-1, 20},
    {"MiddleDecade", 1e-5, 60},
    {"BeyondTop", 10, 0},
    {"Zero", 0, kNaN},
    {"Negative", -1e-5, kNaN},
    {"TwoTimes", 2e-9, 100 - 10 * std::log10(2.0)},
};

class LogScalePixels : public ::testing::TestWithParam<TLogPixelCase> {};

// Maps one value to its pixel and back. The range holds eight decades on 80 px, so 1e-5, four
// decades above the bottom, lands at 100 − 4 × 10 = 60. The value 10 lies two decades beyond the
// top and lands at 20 − 20 = 0: a pixel outside the range is extrapolated, not clamped.
TEST_P(LogScalePixels, MapLog10Linearly)
{
    // The arguments are the two ends of the range, then the pixels of those ends in the same
    // order; the last one chooses the logarithmic map.
    const TAxisScale scale(1e-9, 1e-1, 100, 20, true);
    const double px = scale.ToPixel(GetParam().value);
    // NaN equals nothing, itself included, so the cases without a pixel need a check of their own,
    // and they have nothing to map back.
    if (std::isnan(GetParam().px)) {
        EXPECT_TRUE(std::isnan(px)) << px;
        return;
    }
    EXPECT_NEAR(px, GetParam().px, 1e-9);
    // The way back is compared as a ratio, because the values run from 1e-9 to 10 and one absolute
    // tolerance would be far too loose for the small ones.
    EXPECT_NEAR(scale.ToValue(px) / GetParam().value, 1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(ChartLog, LogScalePixels, ::testing::ValuesIn(kLogPixels),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero and negative numbers have no logarithm, so a logarithmic range starting at either is
// invalid, while the same −1 is a proper minimum once the last argument is left out and the scale
// is linear.
TEST(ChartLog, AScaleNeedsAPositiveMinimumAndLeavesLinearPixelsAlone)
{
    EXPECT_FALSE(TAxisScale(0, 1, 100, 0, true).IsValid());
    EXPECT_FALSE(TAxisScale(-1, 1, 100, 0, true).IsValid());
    EXPECT_TRUE(TAxisScale(-1, 1, 100, 0).IsValid());
    // The linear map is the one the design was drawn with: halved values.
    const TAxisScale linear(-0.01, 0.005, 260, 40);
    // Compared exactly, not within a tolerance: on a linear scale ToAxis hands the value back as
    // it is, and ToPixel must give the same number as the way through ToAxis and AxisToPixel.
    EXPECT_EQ(linear.ToPixel(-0.0001), linear.AxisToPixel(linear.ToAxis(-0.0001)));
    EXPECT_EQ(linear.ToAxis(-0.0001), -0.0001);
}

// ---- decade labels -------------------------------------------------------------

struct TDecadeStepCase {
    const char* name;
    double minimum, maximum, lengthPx, labelPx;
    // Decades from one label to the next; 0 where the range allows no logarithmic axis.
    int step;
    double gapPx = 0; // the least space between neighbouring labels
};

// The room a label needs is the larger of its size plus 10 % and its size plus the gap, not the
// sum of both: at 13.5 px a decade, 12 × 1.1 = 13.2 and 12 + 1 = 13 fit, but 12 + 3 = 15 does not,
// and two decades give 27. Over 600 decades a step of 13.2 / 0.4 = 33 would already do, yet 50 is
// expected: the steps come from a coarser set of numbers.
const TDecadeStepCase kDecadeSteps[] = {
    {"EightDecadesRoomy", 1e-10, 1e-2, 240, 12, 1},    // 30 px a decade
    {"EightDecadesTight", 1e-10, 1e-2, 80, 12, 2},     // 10 px a decade: 13.2 needed
    {"SixHundredDecades", 1e-300, 1e300, 240, 12, 50}, // 0.4 px a decade
    // 13.5 px a decade: a 1 px gap stays within the 10 %, a 3 px gap does not
    {"EightDecadesGapWithinTheTenPercent", 1e-10, 1e-2, 108, 12, 1, 1},
    {"EightDecadesGapBeyondTheTenPercent", 1e-10, 1e-2, 108, 12, 2, 3},
    {"ZeroMinimum", 0, 1, 240, 12, 0},
    {"Reversed", 1e-2, 1e-10, 240, 12, 0},
};

class DecadeSteps : public ::testing::TestWithParam<TDecadeStepCase> {};

TEST_P(DecadeSteps, TakeTheFinestThatFits)
{
    const TDecadeStepCase& c = GetParam();
    EXPECT_EQ(ChooseDecadeStep(c.minimum, c.maximum, c.lengthPx, c.labelPx, c.gapPx), c.step);
}

INSTANTIATE_TEST_SUITE_P(ChartLog, DecadeSteps, ::testing::ValuesIn(kDecadeSteps),
                         [](const auto& info) { return std::string(info.param.name); });

struct TDecadeCase {
    const char* name;
    double minimum, maximum;
    // The step in decades, the kind of number ChooseDecadeStep returns.
    int decades;
    // Expected powers of ten, highest first; empty where the range holds none or is no logarithmic
    // range.
    std::vector<int> exponents;
};

// With a step of 2 the labels sit at exponents divisible by 2, not at every second one counted
// from the top: 1e-1 is the upper end, yet the first label is −2. Both ends belong to the range,
// even when pow computed them and a rounding error could put their logarithm a hair off the whole
// number. Between 2e-3 and 8e-3 there is no power of ten, so the list is empty.
const TDecadeCase kDecades[] = {
    {"WholeDecades", 1e-9, 1e-1, 1, {-1, -2, -3, -4, -5, -6, -7, -8, -9}},
    {"EverySecond", 1e-9, 1e-1, 2, {-2, -4, -6, -8}},
    {"InsideTheEnds", 2e-9, 5e-2, 1, {-2, -3, -4, -5, -6, -7, -8}},
    {"PowersOfTenComputed", std::pow(10.0, -9), std::pow(10.0, -7), 1, {-7, -8, -9}},
    {"AcrossOne", 0.5, 200, 1, {2, 1, 0}},
    {"NoDecadeInside", 2e-3, 8e-3, 1, {}},
    {"NotARange", 0, 1, 1, {}},
};

class DecadeLabels : public ::testing::TestWithParam<TDecadeCase> {};

TEST_P(DecadeLabels, SitAtPowersOfTenFromTheTopDown)
{
    const TDecadeCase& c = GetParam();
    EXPECT_EQ(DecadeExponents(c.minimum, c.maximum, c.decades), c.exponents);
}

INSTANTIATE_TEST_SUITE_P(ChartLog, DecadeLabels, ::testing::ValuesIn(kDecades),
                         [](const auto& info) { return std::string(info.param.name); });

// The exponent is written without padding or a plus sign, and 1 itself keeps the form, as 1E0.
TEST(ChartLog, DecadesReadInTheEForm)
{
    EXPECT_EQ(DecadeLabelText(-9), QStringLiteral("1E-9"));
    EXPECT_EQ(DecadeLabelText(0), QStringLiteral("1E0"));
    EXPECT_EQ(DecadeLabelText(3), QStringLiteral("1E3"));
}

// ---- sign changes ------------------------------------------------------------

struct TSignCase {
    const char* name;
    std::vector<TValuePoint> points;
    // The x of each change, in the order of the points.
    std::vector<double> changes;
};

// A change needs opposite signs on its two sides, so a zero at either end of the curve is none.
// Between two neighbours it lies where their line crosses zero: from (0, −1) to (1, 3) that is 1 /
// (1 + 3) = 0.25. A NaN point is skipped and its neighbours are joined, here −1 at 0 and 1 at 1,
// which gives 0.5. The expected numbers are exact in binary, since the test compares them with no
// tolerance.
const TSignCase kSigns[] = {
    {"ThroughAZeroPoint", {{-1, -2}, {0, 0}, {1, 2}}, {0}}, {"BetweenNeighbours", {{0, -1}, {1, 3}}, {0.25}},
    {"ZerosAtTheEndsOnly", {{0, 0}, {1, 1}, {2, 0}}, {}},   {"NaNPassedOver", {{0, -1}, {0.5, kNaN}, {1, 1}}, {0.5}},
    {"TwoChanges", {{0, 1}, {1, -1}, {2, 1}}, {0.5, 1.5}},  {"OneSignOnly", {{0, -3}, {1, -1}, {2, -2}}, {}},
};

class SignChangeCases : public ::testing::TestWithParam<TSignCase> {};

TEST_P(SignChangeCases, LieWhereTheJoiningLineMeetsZero)
{
    EXPECT_EQ(SignChanges(GetParam().points), GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(ChartLog, SignChangeCases, ::testing::ValuesIn(kSigns),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a dark curve on the log axis ---------------------------------------------------

// A diode in the dark with a shunt: from −4 nA at −0.2 V through 0 at 0 V up
// to some 30 mA at 0.8 V, over eight decades.
std::vector<TValuePoint> DarkCurve()
{
    std::vector<TValuePoint> points;
    // Counting in whole steps makes V exactly 0 at i = 0, and the current with it; adding up 0.01
    // would miss zero by a rounding error.
    for (int i = -20; i <= 80; ++i) {
        const double V = i * 0.01;
        // expm1 keeps its digits near 0 V, where exp(x) − 1 would cancel. The shunt term rules
        // there: at 0.01 V it is 0.01 / 5e7 = 2e-10 A, against some 5e-16 A from the diode.
        points.push_back({V, 1e-15 * std::expm1(V / 0.025852) + V / 5e7});
    }
    return points;
}

// Puts the dark curve in place of the default run and shows it on a logarithmic left axis. The
// default left range starts at −0.01, which has no logarithm, so the zoom to a positive range is a
// needed part of the set-up: 1e-11 to 1e-1, ten decades.
class LogChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        chart_.Series()->Clear();
        for (const TValuePoint& p : DarkCurve()) chart_.Series()->AddXY(p.x, p.y);
        chart_.LeftAxis().SetLogarithmic(true);
        chart_.LeftAxis().SetCrossing(TAxisCrossing::AtZero);
        chart_.BottomAxis().SetCrossing(TAxisCrossing::AtZero);
        chart_.ZoomTo({-0.25, 0.85, 1e-11, 1e-1});
    }

    TChart chart_;
};

TEST_F(LogChart, LabelsEveryDecadeOrTwoThatNeverOverlap)
{
    const TChartLayout layout = chart_.Layout();
    const std::vector<TAxisLabel>& labels = layout.left.labels;
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(labels.front().text.left(2), QStringLiteral("1E"));
    for (std::size_t i = 1; i < labels.size(); ++i) {
        // Labels run from the top down, so each is larger than the next by ten to the power of the
        // step: a ratio of 10 for step 1, 100 for step 2.
        EXPECT_NEAR(labels[i - 1].value / labels[i].value, std::pow(10.0, layout.left.step), 1e-6);
        EXPECT_FALSE(labels[i].box.intersects(labels[i - 1].box)) << labels[i].text.toStdString();
        EXPECT_TRUE(QRectF(chart_.rect()).contains(labels[i].box)) << labels[i].text.toStdString();
    }
}

TEST_F(LogChart, TheCurveSpansItsDecadesAndItsSignChangeIsMarked)
{
    const QImage image = Picture(chart_);
    const TChartLayout layout = chart_.Layout();
    const TAxisScale& y = layout.left.scale;
    // Red rows at the curve's largest and smallest magnitudes in view.
    // The columns around 0 V hold the sign change's mark.
    const int zeroColumn = ClampToPixel(layout.bottom.scale.ToPixel(0));
    // Both start outside the picture, on the far side, so the first red row found replaces them;
    // with no red row at all they keep these values and the checks below fail.
    int top = image.height(), bottom = -1;
    for (int x = layout.plot.left() + 1; x < layout.plot.right(); ++x) {
        if (std::abs(x - zeroColumn) <= 1) continue;
        for (int row : chartpixels::RedRows(image, x)) top = std::min(top, row), bottom = std::max(bottom, row);
    }
    // The axis shows magnitudes, and the last point of the curve has the largest one. One pixel is
    // allowed for rounding.
    EXPECT_LE(std::abs(top - ClampToPixel(y.ToPixel(std::fabs(DarkCurve().back().y)))), 1);
    // Near 0 V the magnitude falls to 2E-10 at ±0.01 V, below the −4 nA end.
    EXPECT_GE(bottom, ClampToPixel(y.ToPixel(2.1e-10)));
    // The sign changes at 0 V: a dotted red column there, down to the frame.
    EXPECT_GT(chartpixels::CountOf(image, kRed, QRect(zeroColumn, layout.plot.bottom() - 20, 1, 19)), 4);
}

// On a logarithmic axis the data extent runs from the smallest magnitude other than zero to the
// largest, whatever the signs.
TEST_F(LogChart, ExtentAndPanWorkOnMagnitudes)
{
    const std::optional<TValueBox> extent = chart_.DataExtent();
    ASSERT_TRUE(extent);
    // Starts above the curve's magnitudes, which stay near 0.03 at most.
    double smallest = 1;
    for (const TValuePoint& p : DarkCurve())
        if (p.y != 0) smallest = std::min(smallest, std::fabs(p.y));
    EXPECT_EQ(extent->yMin, smallest);
    // The smallest magnitude is the 2e-10 beside 0 V, not the 4e-9 at the left end, so the points
    // next to zero do count.
    EXPECT_LT(smallest, 3e-10);
    EXPECT_EQ(extent->yMax, DarkCurve().back().y);
    // A pan moves both ends by the same factor.
    chart_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart_));
    const QPoint from = chart_.Layout().plot.center();
    // Drags 30 px down with the right button: the picture follows the pointer, larger values come
    // into view at the top, and the minimum rises from 1e-11. The ratio of the ends stays 1e-1 /
    // 1e-11 = 1e10.
    QTest::mousePress(&chart_, Qt::RightButton, {}, from);
    QTest::mouseMove(&chart_, from + QPoint(0, 30));
    QTest::mouseRelease(&chart_, Qt::RightButton, {}, from + QPoint(0, 30));
    EXPECT_NEAR(chart_.LeftAxis().Maximum() / chart_.LeftAxis().Minimum(), 1e10, 1e10 * 1e-9);
    EXPECT_GT(chart_.LeftAxis().Minimum(), 1e-11);
}

// ---- the right axis --------------------------------------------------------------

class RightAxisChart : public ::testing::Test {
protected:
    // Adds a power curve beside the default run and ties it to the right axis, which borrows the
    // left axis's fonts. The axis is not made visible here; the tests switch it on themselves.
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        power_ = chart_.AddLineSeries();
        // Generated current is negative on this chart, so the sign is turned to make delivered
        // power positive: 0.4 V at −0.005 A gives 0.002 W, inside the range of −0.004 to 0.003 set
        // below.
        for (const TValuePoint& p : chart_.Series()->Points()) power_->AddXY(p.x, -p.x * p.y);
        power_->SetValueAxis(TValueAxis::Right);
        power_->SetColor(QColor(kGreen));
        power_->SetName(QStringLiteral("P"));
        chart_.RightAxis().SetMinMax(-0.004, 0.003);
        chart_.RightAxis().SetLabelFont(chart_.LeftAxis().LabelFont());
        chart_.RightAxis().SetTitleFont(chart_.LeftAxis().TitleFont());
        chart_.RightAxis().SetTitle(QStringLiteral("電力 [W]"));
        chart_.RightAxis().SetLabelPrecision(TLabelPrecision::ByStep);
    }

    TChart chart_;
    // Made by and belonging to chart_; kept so that the tests can reach the series.
    TFastLineSeries* power_ = nullptr;
};

// A right axis that is off hides its series too, so no green pixel shows. Switched on, it takes
// its room from the plot's right side alone, and the left edge stays.
TEST_F(RightAxisChart, HiddenItTakesNoRoomAndDrawsNothing)
{
    const QRect designedPlot = chart_.Layout().plot;
    EXPECT_FALSE(chart_.Layout().HasRight());
    EXPECT_EQ(chartpixels::CountOf(Picture(chart_), kGreen, chart_.rect()), 0);
    EXPECT_TRUE(chart_.ShownSeries() == std::vector<const TSeriesPoints*>{chart_.Series()} ||
                chart_.Series()->Name().isEmpty());

    chart_.SetRightAxisVisible(true);
    // Read again, because the rectangle taken before the axis was switched on still describes the
    // wider plot.
    const TChartLayout layout = chart_.Layout();
    EXPECT_LT(layout.plot.right(), designedPlot.right());
    EXPECT_EQ(layout.plot.left(), designedPlot.left());
    EXPECT_GT(chartpixels::CountOf(Picture(chart_), kGreen, layout.Inside()), 50);
}

TEST_F(RightAxisChart, LabelsAreReadableAsOnTheOtherAxes)
{
    chart_.SetRightAxisVisible(true);
    const TChartLayout layout = chart_.Layout();
    std::vector<TAxisLabel> labels;
    // Readability is asked of the labels marked as shown; nothing is asked of the others.
    for (const TAxisLabel& label : layout.right.labels)
        if (label.shown) labels.push_back(label);
    ASSERT_GE(labels.size(), 3u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string text = labels[i].text.toStdString();
        EXPECT_TRUE(QRectF(chart_.rect()).contains(labels[i].box)) << text;
        EXPECT_GT(labels[i].box.left(), layout.plot.right()) << text;
        // Each pair is compared, not just neighbours. Two equal texts would mean too few decimals
        // for the axis's step.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(labels[i].text, labels[j].text);
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << text;
        }
    }
    EXPECT_TRUE(QRectF(chart_.rect()).contains(layout.right.titleBox));
    // The title stands outside the labels, further from the plot.
    EXPECT_GT(layout.right.titleBox.left(), labels.front().box.left());
}

TEST_F(RightAxisChart, ItsSeriesIsDrawnOnItsOwnScale)
{
    chart_.SetRightAxisVisible(true);
    const QImage image = Picture(chart_);
    const TChartLayout layout = chart_.Layout();
    // The point of largest power: 0.55 V on the default curve.
    const std::vector<TValuePoint>& points = power_->Points();
    const TValuePoint top =
        *std::max_element(points.begin(), points.end(), [](TValuePoint a, TValuePoint b) { return a.y < b.y; });
    // The x comes from the shared bottom scale and the y from the right one, where the series
    // belongs. The 3 × 3 box around the position allows one pixel of rounding either way.
    const QPoint at(ClampToPixel(layout.bottom.scale.ToPixel(top.x)), ClampToPixel(layout.right.scale.ToPixel(top.y)));
    EXPECT_GT(chartpixels::CountOf(image, kGreen, QRect(at - QPoint(1, 1), QSize(3, 3))), 0);
    // Out of the legend when asked, and shown while its axis is.
    power_->SetInLegend(false);
    chart_.SetLegendVisible(true);
    // Leaving the legend takes the name out of its entries but not the series out of ShownSeries.
    // That list follows the axis, so the series drops out of it when the axis is hidden.
    for (const TLegendEntry& entry : chart_.LegendEntries()) EXPECT_NE(entry.name, QStringLiteral("P"));
    const std::vector<const TSeriesPoints*> shown = chart_.ShownSeries();
    EXPECT_NE(std::find(shown.begin(), shown.end(), power_), shown.end());
    chart_.SetRightAxisVisible(false);
    const std::vector<const TSeriesPoints*> hidden = chart_.ShownSeries();
    EXPECT_EQ(std::find(hidden.begin(), hidden.end(), power_), hidden.end());
}

// ---- marks that tell their values ------------------------------------------------

TEST(ChartMarks, HoverTextsBelongToTheMarkUnderThePointer)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    TPointSeries* marks = chart.AddPointSeries();
    marks->AddXY(0, -0.005, QStringLiteral("Isc"));
    marks->AddXY(0.3, -0.005); // no text
    marks->AddXY(0.66, 0, QStringLiteral("Voc"));
    const TChartLayout layout = chart.Layout();
    // Turns chart values into a position in the widget, on the bottom and left scales of the
    // layout taken after the marks were added.
    const auto at = [&layout](double V, double I) {
        return QPoint(ClampToPixel(layout.bottom.scale.ToPixel(V)), ClampToPixel(layout.left.scale.ToPixel(I)));
    };
    EXPECT_EQ(chart.ToolTipAt(at(0, -0.005)), QStringLiteral("Isc"));
    // The offset (4, −3) is 5 px away from the mark's centre and still hits it, while 10 px is a
    // miss. A mark without a text answers with an empty string, as if no mark were there.
    EXPECT_EQ(chart.ToolTipAt(at(0, -0.005) + QPoint(4, -3)), QStringLiteral("Isc"));
    EXPECT_EQ(chart.ToolTipAt(at(0, -0.005) + QPoint(10, 0)), QString());
    EXPECT_EQ(chart.ToolTipAt(at(0.3, -0.005)), QString());
    EXPECT_EQ(chart.ToolTipAt(at(0.66, 0)), QStringLiteral("Voc"));
    // A hover shows it in place of the chart's own tooltip.
    chart.setToolTip(QStringLiteral("how to zoom"));
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    // The event is built and sent by hand, so the test need not wait for Qt's hover delay. It
    // carries the position twice, within the chart and on the screen.
    QHelpEvent hover(QEvent::ToolTip, at(0.66, 0), chart.mapToGlobal(at(0.66, 0)));
    QApplication::sendEvent(&chart, &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Voc"));
    // The tooltip is shared by the whole application, so it is put away once it has been read.
    QToolTip::hideText();
    // After a Clear, texts of the old points belong to none of the new ones.
    marks->Clear();
    marks->AddXY(0, -0.005);
    EXPECT_EQ(chart.ToolTipAt(at(0, -0.005)), QString());
}

} // namespace
