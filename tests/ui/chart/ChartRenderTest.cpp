/*
 * Renders the chart to an image without showing it and checks single pixels, colours and label
 * boxes against the layout. The fixture's Render takes the image and the plot rectangle together,
 * and the helpers turn volts and amperes into columns and rows from that rectangle, so a test that
 * changes the chart must call Render again before it reads pixels. Most checks look for an exact
 * colour: red for the curve, green and magenta for added series. The later tests build their own
 * charts and try odd sizes, extreme ranges and non-finite points, where red must still stay inside
 * the frame.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QImage>
#include <QPalette>

#include "tests/support/ChartPixels.h"
#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

using chartpixels::AxisLines;
using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Compared exactly, so a blended or shaded red does not count as part of a curve.
const QRgb kRed = qRgb(255, 0, 0);

// Neutral grey, as the ticks and the grid are drawn; not the background.
bool IsGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 64 && qRed(c) < 192; }

// Red pixels outside the inside of the frame.
int RedOutside(const QImage& image, const QRect& plot)
{
    // One pixel is taken off each side, so red on the frame lines themselves counts as outside.
    const QRect inside = plot.adjusted(1, 1, -1, -1);
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kRed && !inside.contains(x, y)) ++outside;
    return outside;
}

// The chart as the main window shows it after a Run with the default inputs.
class ChartRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        Render();
    }

    void Render()
    {
        // In RGB32 pixel() returns full alpha, as qRgb does, so colours can be compared with ==.
        image_ = chart_.grab().toImage().convertToFormat(QImage::Format_RGB32);
        plot_ = chart_.Layout().plot;
    }

    // From the frame's edges, which stand for the ends of the design ranges.
    double VoltageAt(double x) const { return -0.2 + (x - plot_.left()) * 1.8 / (plot_.right() - plot_.left()); }
    // 0.015 A is the span from -0.01 to 0.005. The row is a double so that the middle of a 2 px
    // line, half way between two rows, can be converted too.
    double CurrentAt(double y) const { return -0.01 + (plot_.bottom() - y) * 0.015 / (plot_.bottom() - plot_.top()); }
    // The inverse of CurrentAt, rounded to the nearest row. For 0 A the fraction is 0.01 / 0.015,
    // two thirds: with 300 steps between top and bottom, the row 200 above the bottom.
    int RowOfCurrent(double i) const
    {
        return static_cast<int>(std::lround(plot_.bottom() - (i + 0.01) / 0.015 * (plot_.bottom() - plot_.top())));
    }
    // Serves as a tolerance, and as a divisor to place a voltage: 1.2 V lies 1.4 V above the left
    // end, so 1.4 / VoltsPerPixel() columns from it.
    double VoltsPerPixel() const { return 1.8 / (plot_.right() - plot_.left()); }
    double AmperesPerPixel() const { return 0.015 / (plot_.bottom() - plot_.top()); }

    // The columns come in ascending order and include the two frame columns; a row without red
    // gives an empty list.
    std::vector<int> RedColumns(int row) const
    {
        std::vector<int> columns;
        for (int x = plot_.left(); x <= plot_.right(); ++x)
            if (image_.pixel(x, row) == kRed) columns.push_back(x);
        return columns;
    }

    TChart chart_;
    QImage image_;
    QRect plot_;
};

// Black, but for the grey ticks at the ends of the ranges (0.005 A, -0.01 A,
// -0.2 V, 1.6 V), which lie on the frame and are drawn after it, partly
// under the black label text.
bool IsFrame(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) <= 128; }

TEST_F(ChartRender, FrameIsABlackRectangle)
{
    // With an empty rectangle the loops below could run zero times and pass without looking at a
    // pixel.
    ASSERT_FALSE(plot_.isEmpty());
    for (int x = plot_.left(); x <= plot_.right(); ++x) {
        EXPECT_TRUE(IsFrame(image_.pixel(x, plot_.top()))) << x;
        EXPECT_TRUE(IsFrame(image_.pixel(x, plot_.bottom()))) << x;
    }
    for (int y = plot_.top(); y <= plot_.bottom(); ++y) {
        EXPECT_TRUE(IsFrame(image_.pixel(plot_.left(), y))) << y;
        EXPECT_TRUE(IsFrame(image_.pixel(plot_.right(), y))) << y;
    }
}

TEST_F(ChartRender, RedOnlyInsideTheFrame)
{
    EXPECT_EQ(RedOutside(image_, plot_), 0);
    // Shows that there is a curve at all; a chart without one would pass the check above.
    EXPECT_FALSE(RedColumns(RowOfCurrent(-0.005)).empty());
}

TEST_F(ChartRender, CurveCrossesZeroCurrentBetween065And066V)
{
    const std::vector<int> columns = RedColumns(RowOfCurrent(0));
    ASSERT_FALSE(columns.empty());
    for (int x : columns) {
        // A column stands for the voltages up to half a pixel on either side of it, so the bounds
        // are widened by that much.
        EXPECT_GE(VoltageAt(x), 0.65 - VoltsPerPixel() / 2) << x;
        EXPECT_LE(VoltageAt(x), 0.66 + VoltsPerPixel() / 2) << x;
    }
}

TEST_F(ChartRender, CurveLeavesThroughTheTopBetween072And073V)
{
    // The first row below the frame's top line, since the curve is cut off before the line itself.
    const std::vector<int> columns = RedColumns(plot_.top() + 1);
    ASSERT_FALSE(columns.empty());
    for (int x : columns) {
        EXPECT_GE(VoltageAt(x), 0.72 - VoltsPerPixel() / 2) << x;
        EXPECT_LE(VoltageAt(x), 0.73 + VoltsPerPixel() / 2) << x;
    }
}

TEST_F(ChartRender, VoltageAxisRunsAtMinus00001A)
{
    const std::vector<int> rows = AxisLines(image_, plot_, true);
    ASSERT_EQ(rows.size(), 2u); // 2 px wide
    EXPECT_EQ(rows[1], rows[0] + 1);
    // The line's centre falls between its two rows, so their mean is converted, and one pixel of
    // rounding is allowed.
    EXPECT_NEAR(CurrentAt((rows[0] + rows[1]) / 2.0), -0.0001, AmperesPerPixel());
}

TEST_F(ChartRender, CurrentAxisRunsAt0106V)
{
    const std::vector<int> columns = AxisLines(image_, plot_, false);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1], columns[0] + 1);
    EXPECT_NEAR(VoltageAt((columns[0] + columns[1]) / 2.0), 0.106, VoltsPerPixel());
}

std::vector<std::string> Texts(const std::vector<TAxisLabel>& labels)
{
    // Keeps the layout's order, which runs from the axis maximum down to the minimum.
    std::vector<std::string> texts;
    for (const TAxisLabel& label : labels) texts.push_back(label.text.toStdString());
    return texts;
}

TEST_F(ChartRender, CurrentAxisShowsSixteenLabelsEveryMilliampere)
{
    // From 0.005 to -0.01 there are 15 steps of 0.001, hence 16 labels. Trailing zeros are
    // dropped: "0" and "-0.01", not "0.000" and "-0.010".
    EXPECT_EQ(Texts(chart_.Layout().left.labels),
              (std::vector<std::string>{"0.005", "0.004", "0.003", "0.002", "0.001", "0", "-0.001", "-0.002", "-0.003",
                                        "-0.004", "-0.005", "-0.006", "-0.007", "-0.008", "-0.009", "-0.01"}));
}

TEST_F(ChartRender, LabelsTakeTheSeparatorsGiven)
{
    // The first string replaces the decimal point; the second appears in none of the labels
    // expected here. Layout() must reflect the change at once, without a new Render.
    chart_.SetLabelSeparators({QStringLiteral(","), QStringLiteral(".")});
    EXPECT_EQ(Texts(chart_.Layout().left.labels),
              (std::vector<std::string>{"0,005", "0,004", "0,003", "0,002", "0,001", "0", "-0,001", "-0,002", "-0,003",
                                        "-0,004", "-0,005", "-0,006", "-0,007", "-0,008", "-0,009", "-0,01"}));
    const std::vector<std::string> bottom = Texts(chart_.Layout().bottom.labels);
    ASSERT_FALSE(bottom.empty());
    EXPECT_EQ(bottom.front(), "1,6");
    EXPECT_EQ(bottom.back(), "-0,2");
}

TEST_F(ChartRender, VoltageAxisShowsLabelsEvery01Or02V)
{
    // Either spacing passes, 10 labels or 19, but the list must be complete and reach both ends of
    // the range.
    const std::vector<std::string> every02{"1.6", "1.4", "1.2", "1", "0.8", "0.6", "0.4", "0.2", "0", "-0.2"};
    const std::vector<std::string> every01{"1.6", "1.5", "1.4", "1.3", "1.2", "1.1", "1", "0.9",  "0.8", "0.7",
                                           "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0", "-0.1", "-0.2"};
    const std::vector<std::string> texts = Texts(chart_.Layout().bottom.labels);
    EXPECT_TRUE(texts == every02 || texts == every01) << ::testing::PrintToString(texts);
}

TEST_F(ChartRender, LabelsSitOutsideTheirAxisLines)
{
    const TChartLayout layout = chart_.Layout();
    for (const TAxisLabel& label : layout.bottom.labels) {
        // The ticks take rows linePx + 1 to linePx + 4, so the box may start at linePx + 5 at the
        // earliest.
        EXPECT_GT(label.box.top(), layout.bottom.linePx + 4) << label.text.toStdString(); // past the 4-px ticks
        EXPECT_NEAR(label.box.center().x(), plot_.left() + (label.value + 0.2) / VoltsPerPixel(), 1);
    }
    for (const TAxisLabel& label : layout.left.labels) {
        EXPECT_LT(label.box.right(), layout.left.linePx - 5) << label.text.toStdString(); // past the 5-px ticks
        EXPECT_NEAR(label.box.center().y(), RowOfCurrent(label.value), 1);
    }
}

TEST_F(ChartRender, MajorTicksAreGreyAndPointOutwardMinorTicksAreShorter)
{
    const TChartLayout layout = chart_.Layout();
    const int below = layout.bottom.linePx + 1; // first row outside the voltage axis line
    const int x12 = static_cast<int>(std::lround(plot_.left() + 1.4 / VoltsPerPixel())); // 1.2 V
    const int x13 = static_cast<int>(std::lround(plot_.left() + 1.5 / VoltsPerPixel())); // 1.3 V
    // The tick must fill exactly four rows: offsets 0 to 3 are grey and offset 4 is not. The
    // shorter one at 1.3 V ends after two.
    for (int dy = 0; dy < 4; ++dy) EXPECT_TRUE(IsGrey(image_.pixel(x12, below + dy))) << dy;
    EXPECT_FALSE(IsGrey(image_.pixel(x12, below + 4)));
    for (int dy = 0; dy < 2; ++dy) EXPECT_TRUE(IsGrey(image_.pixel(x13, below + dy))) << dy;
    EXPECT_FALSE(IsGrey(image_.pixel(x13, below + 2)));

    const int left = layout.left.linePx - 1; // first column outside the current axis line
    const int y = RowOfCurrent(0.003);
    // Ticks of the current axis go leftward and are one pixel longer: offsets 0 to 4 are grey,
    // offset 5 is not.
    for (int dx = 0; dx < 5; ++dx) EXPECT_TRUE(IsGrey(image_.pixel(left - dx, y))) << dx;
    EXPECT_FALSE(IsGrey(image_.pixel(left - 5, y)));
}

TEST_F(ChartRender, GridIsDottedGreyAtTheLabels)
{
    const int x = static_cast<int>(std::lround(plot_.left() + 1.6 / VoltsPerPixel())); // 1.4 V
    int grey = 0, other = 0;
    // Counts the rows strictly between the frame lines. A solid line would leave too few other
    // pixels and a missing one too few grey; with 300 rows inside, each kind needs more than 75.
    for (int y = plot_.top() + 1; y < plot_.bottom(); ++y) (IsGrey(image_.pixel(x, y)) ? grey : other)++;
    EXPECT_GT(grey, (plot_.height() - 2) / 4);
    EXPECT_GT(other, (plot_.height() - 2) / 4);
}

TEST_F(ChartRender, TitleIsBlueAndCentredAboveThePlot)
{
    // Starts null, and uniting a null rectangle with another gives the other, so this grows into
    // the bounding box of the blue pixels.
    QRect blue;
    for (int y = 0; y < image_.height(); ++y)
        for (int x = 0; x < image_.width(); ++x) {
            const QRgb c = image_.pixel(x, y);
            // Wants strong blue with little red and green, so text edges blended with the
            // background are left out.
            if (qBlue(c) > 160 && qRed(c) < 96 && qGreen(c) < 96) blue |= QRect(x, y, 1, 1);
        }
    ASSERT_FALSE(blue.isEmpty());
    // Leaves at least four clear rows between the title and the frame.
    EXPECT_LE(blue.bottom(), plot_.top() - 5);
    EXPECT_NEAR(blue.center().x(), image_.width() / 2.0, 3);
}

TEST_F(ChartRender, BackgroundIsButtonFaceUnfilledInsideTheFrameWithARaisedBevel)
{
    const QPalette palette = chart_.palette();
    const QRgb face = palette.color(QPalette::Button).rgb();
    EXPECT_EQ(image_.pixel(5, image_.height() / 2), face);                 // in the left margin
    EXPECT_EQ(image_.pixel(plot_.right() - 20, plot_.bottom() - 7), face); // inside the frame, off the grid
    // The raised look comes from a light top left corner and a dark bottom right one.
    EXPECT_EQ(image_.pixel(0, 0), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image_.pixel(image_.width() - 1, image_.height() - 1), palette.color(QPalette::Dark).rgb());
}

TEST_F(ChartRender, AfterClearEverythingButTheLineRemains)
{
    chart_.Series()->Clear();
    // image_ still holds the old curve until the chart is rendered again.
    Render();
    EXPECT_TRUE(RedColumns(RowOfCurrent(-0.005)).empty());
    // A null rectangle instead of plot_ makes red within the frame count as well.
    EXPECT_EQ(RedOutside(image_, QRect()), 0);
    EXPECT_EQ(AxisLines(image_, plot_, true).size(), 2u);
    EXPECT_EQ(chart_.Layout().left.labels.size(), 16u);
}

// ---- further series --------------------------------------------------------------

// Pixels of exactly `colour`, and where they lie.
QRect BoundsOf(const QImage& image, QRgb colour, const QRect& within)
{
    // Stays null when no pixel matches; a single match gives a 1 by 1 rectangle.
    QRect bounds;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixel(x, y) == colour) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

const QRgb kGreen = qRgb(0, 160, 0);
const QRgb kMagenta = qRgb(255, 0, 255);

TEST_F(ChartRender, MarkersSitOnTheirPointsInsideTheFrameOnly)
{
    TPointSeries& points = *chart_.AddPointSeries();
    points.SetColor(QColor(kGreen));
    points.SetRadius(3);
    points.AddXY(1.3, -0.008); // well inside
    points.AddXY(1.0, 0.005);  // on the top edge: its lower half shows
    points.AddXY(1.7, -0.008); // right of the range: not drawn at all
    points.AddXY(std::nan(""), -0.008);
    points.AddXY(DBL_MAX, -DBL_MAX);
    // The three shapes must fill the same bounding box, so one set of expected rectangles serves
    // them all.
    for (TMarkerShape shape : {TMarkerShape::Circle, TMarkerShape::Square, TMarkerShape::Cross}) {
        SCOPED_TRACE(static_cast<int>(shape));
        points.SetShape(shape);
        Render();

        const int cx = static_cast<int>(std::lround(plot_.left() + 1.5 / VoltsPerPixel()));
        const int cy = RowOfCurrent(-0.008);
        // Radius 3 means three pixels on each side of the centre, 2 * 3 + 1 = 7 in all. The window
        // reaches 10 px each way, so a marker drawn too large would show.
        EXPECT_EQ(BoundsOf(image_, kGreen, QRect(cx - 10, cy - 10, 21, 21)), QRect(cx - 3, cy - 3, 7, 7));

        const QRect inside = plot_.adjusted(1, 1, -1, -1);
        const QRect all = BoundsOf(image_, kGreen, image_.rect());
        EXPECT_TRUE(inside.contains(all)) << all.x() << "," << all.y() << " " << all.width() << "x" << all.height();
        const int ex = static_cast<int>(std::lround(plot_.left() + 1.2 / VoltsPerPixel()));
        const QRect edge = BoundsOf(image_, kGreen, QRect(ex - 10, plot_.top() - 10, 21, 21));
        // Unclipped, this marker would cover rows top - 3 to top + 3. The frame line and all above
        // it are cut off, which leaves top + 1 to top + 3, three rows.
        EXPECT_EQ(edge, QRect(ex - 3, inside.top(), 7, plot_.top() + 4 - inside.top()));
    }
}

TEST_F(ChartRender, AddedLinesFollowTheFirstAndMarkersGoOnTop)
{
    TFastLineSeries& line = *chart_.AddLineSeries();
    line.SetColor(QColor(kGreen));
    line.AddXY(-1, -0.008);
    line.AddXY(2, -0.008); // beyond both ends: clipped to the frame
    TPointSeries& points = *chart_.AddPointSeries();
    points.SetColor(QColor(kMagenta));
    points.SetShape(TMarkerShape::Square);
    points.AddXY(1.3, -0.008);
    Render();

    const int row = RowOfCurrent(-0.008);
    const QRect inside = plot_.adjusted(1, 1, -1, -1);
    // The line must reach the first and last columns inside the frame, though both its points lie
    // outside the range.
    EXPECT_EQ(image_.pixel(inside.left(), row), kGreen);
    EXPECT_EQ(image_.pixel(inside.right(), row), kGreen);
    EXPECT_NE(image_.pixel(plot_.right() + 1, row), kGreen);
    const int cx = static_cast<int>(std::lround(plot_.left() + 1.5 / VoltsPerPixel()));
    // At this pixel both the line and the square's left side are due, so its colour tells which
    // was drawn last.
    EXPECT_EQ(image_.pixel(cx - points.Radius(), row), kMagenta); // the marker's side over the line
    EXPECT_EQ(RedOutside(image_, plot_), 0);
}

// A measured curve of many points puts many markers on one pixel; the
// picture depends only on which pixels hold a centre, not on how many
// points, nor on their order.
TEST_F(ChartRender, ManyMarkersOnOnePixelDrawAsOne)
{
    std::vector<TValuePoint> curve;
    // The points run from -0.25 to 1.65 V and from -0.028 to 0.006 A, so some of them fall outside
    // the ranges on each side.
    for (int i = 0; i < 200000; ++i)
        curve.push_back({-0.25 + 1.9 * i / 199999.0, -0.011 + 0.017 * std::sin(i * 0.001)});
    TPointSeries& points = *chart_.AddPointSeries();
    points.SetColor(QColor(kGreen));
    points.SetPoints(curve);
    Render();
    const QImage once = image_;
    // Guards the comparison below, which two pictures without markers would also pass.
    EXPECT_GT(chartpixels::CountOf(once, kGreen, plot_), 1000);

    std::vector<TValuePoint> thrice = curve;
    // The second copy runs backwards, so the order changes as well as the number of points on each
    // pixel.
    thrice.insert(thrice.end(), curve.rbegin(), curve.rend());
    thrice.insert(thrice.end(), curve.begin(), curve.end());
    points.SetPoints(thrice);
    // The series keeps the duplicates; they may only be merged in the drawing.
    EXPECT_EQ(points.Count(), 600000);
    Render();
    EXPECT_EQ(image_, once);
}

// ---- robustness --------------------------------------------------------------------

class ChartRenderSizes : public ::testing::TestWithParam<QSize> {};

TEST_P(ChartRenderSizes, PaintsAtAnySizeWithRedOnlyInsideTheFrame)
{
    TChart chart;
    chart.resize(GetParam());
    ApplyMainChartDesign(chart);
    AddDefaultCurve(*chart.Series());
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Image pixels must match widget pixels one to one, or the layout's rectangle could not be
    // used on the image.
    ASSERT_EQ(image.size(), GetParam());
    EXPECT_EQ(RedOutside(image, chart.Layout().plot), 0);
}

INSTANTIATE_TEST_SUITE_P(Chart, ChartRenderSizes,
                         ::testing::Values(QSize(1, 1), QSize(2, 2), QSize(60, 40), QSize(120, 90), QSize(4000, 4000)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // size is joined with an x, as in 120x90.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

struct TExtremeView {
    const char* name;
    double xMin, xMax, yMin, yMax;
    bool valid; // finite ranges with min < max: the series are drawn
};

// The valid rows strain the arithmetic: max - min overflows for the whole double range, while the
// view at 0.66 V is only 8 representable steps wide and the denormal one lies below the smallest
// normal double. The invalid rows must still paint a chart, but no series.
const TExtremeView kExtremeViews[] = {
    {"Design", -0.2, 1.6, -0.01, 0.005, true},
    {"FewUlpsAroundTheKnee", 0.66, 0.66 + 4 * DBL_EPSILON, 0, 4 * DBL_EPSILON, true},
    {"WholeDoubleRange", -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, true},
    {"FarOff", 1e300, 1.0000001e300, -1e300, -0.9999999e300, true},
    {"Denormals", 0, 1e-320, 0, 1e-320, true},
    {"EmptyRanges", 1, 1, 0, 0, false},
    {"ReversedRanges", 1.6, -0.2, 0.005, -0.01, false},
    {"InfiniteRanges", -kInf, kInf, -kInf, kInf, false},
};

class ChartRenderExtremes : public ::testing::TestWithParam<TExtremeView> {};

TEST_P(ChartRenderExtremes, PaintsExtremeDataInsideTheFrameOnly)
{
    const TExtremeView& v = GetParam();
    TChart chart;
    MakeDefaultRunChart(chart);
    TFastLineSeries& series = *chart.Series();
    // Seven points at one voltage make vertical strokes between huge, infinite, NaN and tiny
    // values, which must neither leave the frame nor stop the painting.
    for (double y : {DBL_MAX, -DBL_MAX, kInf, -kInf, std::nan(""), 4.9e-324, 0.0}) series.AddXY(0.66, y);
    series.AddXY(DBL_MAX, DBL_MAX);
    series.AddXY(-DBL_MAX, -DBL_MAX);
    // A cross through the view's centre from the ends of the doubles, which
    // the view must cut down to what lies inside it.
    const double cx = v.xMin / 2 + v.xMax / 2, cy = v.yMin / 2 + v.yMax / 2;
    // Neither added line is given a colour; the red count below relies on new line series being
    // red from the start.
    TFastLineSeries& across = *chart.AddLineSeries();
    across.AddXY(-DBL_MAX, cy);
    across.AddXY(DBL_MAX, cy);
    TFastLineSeries& upward = *chart.AddLineSeries();
    upward.AddXY(cx, -DBL_MAX);
    upward.AddXY(cx, DBL_MAX);
    chart.BottomAxis().SetMinMax(v.xMin, v.xMax);
    chart.LeftAxis().SetMinMax(v.yMin, v.yMax);
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = chart.Layout().plot;
    EXPECT_EQ(RedOutside(image, plot), 0);
    const int redInside = chartpixels::CountOf(image, kRed, plot.adjusted(1, 1, -1, -1));
    if (v.valid) {
        ASSERT_FALSE(plot.isEmpty());
        // Inside the frame the cross has width - 2 columns and height - 2 rows and shares one
        // pixel: for 300 by 200 that is 298 + 198 - 1 = 495, or 300 + 200 - 5.
        EXPECT_GE(redInside, plot.width() + plot.height() - 5) << "the cross at least";
    } else {
        EXPECT_EQ(redInside, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, ChartRenderExtremes, ::testing::ValuesIn(kExtremeViews),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
