// The chart's legend: hidden until asked for, naming the named series that
// hold points, in the corner where it hides the least; and a dashed line
// whose pattern runs on along a curve of many points.
#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/ChartPixels.h"
#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/chart/ChartLegend.h"

namespace {

using charttest::PrintTo;

// Pixels are compared with these colours exactly, so a blended edge pixel counts as none of them.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kGreen = qRgb(0, 128, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Converting to RGB32 gives opaque pixels in one fixed format, which the comparisons with qRgb
// values and between whole pictures rely on.
QImage Picture(TChart& chart) { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The four corners' costs, top left, top right, bottom right, bottom left.
struct TCornerCase {
    const char* name;
    std::array<long long, 4> costs;
    int expected; // index into the corners
};

// The lowest cost wins, and among equal costs the earliest corner does: {2, 1, 1, 1} gives index 1
// although three corners tie.
const TCornerCase kCornerCases[] = {
    {"AllFreeTakesTopLeft", {0, 0, 0, 0}, 0},    {"TopLeftTakenTakesTopRight", {5, 0, 0, 0}, 1},
    {"OnlyBottomLeftFree", {3, 2, 1, 0}, 3},     {"LeastWinsWhenNoneIsFree", {4, 7, 2, 3}, 2},
    {"EqualCostsKeepTheOrder", {2, 1, 1, 1}, 1},
};

class LegendCorners : public ::testing::TestWithParam<TCornerCase> {};

TEST_P(LegendCorners, TakeTheCornerThatHidesLeast)
{
    const QRect inside(10, 20, 300, 200);
    const QSize size(80, 40);
    // The box stays 4 px in from each edge: left is 10 + 4 = 14, right 10 + 300 - 80 - 4 = 226,
    // top 20 + 4 = 24 and bottom 20 + 200 - 40 - 4 = 176.
    const std::array<QPoint, 4> corners = {QPoint(14, 24), QPoint(226, 24), QPoint(226, 176), QPoint(14, 176)};
    const auto cost = [&](const QRect& box) {
        for (std::size_t i = 0; i < corners.size(); ++i)
            if (box.topLeft() == corners[i]) return GetParam().costs[i];
        // Asking for the cost of a box anywhere else fails the test, so the four positions
        // themselves are checked and not just the choice among them.
        ADD_FAILURE() << "not a corner: " << box.x() << ", " << box.y();
        // The suffix matters: all returns of a lambda with a deduced type must agree, and the
        // costs are long long.
        return 0LL;
    };
    const std::optional<QRect> box = LegendCorner(size, inside, cost);
    ASSERT_TRUE(box);
    EXPECT_EQ(*box, QRect(corners[static_cast<std::size_t>(GetParam().expected)], size));
}

INSTANTIATE_TEST_SUITE_P(Legend, LegendCorners, ::testing::ValuesIn(kCornerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Legend, ABoxThatDoesNotFitGoesNowhere)
{
    const auto free = [](const QRect&) { return 0LL; };
    // The margins take 8 px, so 293 + 8 = 301 is one too many for 300, while 292 by 192 below
    // fills the space exactly. A default QSize is invalid and gets no box.
    EXPECT_FALSE(LegendCorner(QSize(293, 20), QRect(0, 0, 300, 200), free)) << "4 px in from each side";
    EXPECT_TRUE(LegendCorner(QSize(292, 192), QRect(0, 0, 300, 200), free));
    EXPECT_FALSE(LegendCorner(QSize(), QRect(0, 0, 300, 200), free));
}

TEST(Legend, LinesStackWithoutOverlapInsideTheBox)
{
    const QFont font;
    const std::vector<TLegendEntry> entries = {
        {QStringLiteral("測定データ"), Qt::blue, TMarkerShape::Circle, 3},
        {QStringLiteral("フィット曲線"), QColor(0, 128, 0), std::nullopt, 3, Qt::DashLine, 2},
        {.name = QStringLiteral("実行"), .color = Qt::red}};
    const TLegendLayout layout = LayOutLegend(entries, font, QPoint(7, 9));
    EXPECT_EQ(layout.box.topLeft(), QPoint(7, 9));
    // The size is worked out by one function and the layout by another; if they disagreed, a
    // corner chosen for the size would not suit the box drawn.
    EXPECT_EQ(layout.box.size(), LegendSize(entries, font));
    ASSERT_EQ(layout.samples.size(), 3u);
    ASSERT_EQ(layout.texts.size(), 3u);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(layout.box.contains(layout.samples[i]));
        EXPECT_TRUE(layout.box.contains(layout.texts[i]));
        EXPECT_GE(layout.texts[i].width(), metrics.horizontalAdvance(entries[i].name)) << "the name fits";
        // QRect::right() is the last column inside the rectangle, so a strict comparison means
        // that sample and text share no column. The check on bottom() below does the same for
        // rows.
        EXPECT_LT(layout.samples[i].right(), layout.texts[i].left());
        if (i > 0) {
            EXPECT_GT(layout.samples[i].top(), layout.samples[i - 1].bottom());
        }
    }
    // Without entries there is no box at all, not even a margin.
    EXPECT_TRUE(LegendSize({}, font).isEmpty());
}

// A chart with the default Run, a marker series and a dashed line, each named.
class ChartLegend : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        chart_.Series()->SetName(QStringLiteral("実行"));
        markers_ = chart_.AddPointSeries();
        markers_->SetName(QStringLiteral("測定データ"));
        // The fitted line gets a name and a style but no points, so it stays out of the legend
        // until a test adds some.
        fitted_ = chart_.AddLineSeries();
        fitted_->SetName(QStringLiteral("フィット曲線"));
        fitted_->SetColor(QColor(kGreen));
        fitted_->SetLineStyle(Qt::DashLine);
        fitted_->SetLineWidth(2);
    }

    TChart chart_;
    // Both pointers come from `chart_` and are valid only as long as it lives; the fixture does
    // not delete them.
    TPointSeries* markers_ = nullptr;
    TFastLineSeries* fitted_ = nullptr;
};

TEST_F(ChartLegend, IsHiddenUntilAskedForAndThenNamesTheSeriesThatHoldPoints)
{
    markers_->AddXY(0.3, -0.004);
    markers_->AddXY(0.6, 0.001);
    chart_.AddLineSeries()->AddXY(0.1, 0.001); // no name: not in the legend
    // The baseline picture is taken once all points are in, so that the legend is the only
    // difference from the later one.
    const QImage without = Picture(chart_);
    EXPECT_TRUE(chart_.LegendRect().isEmpty());

    std::vector<QString> names;
    for (const TLegendEntry& entry : chart_.LegendEntries()) names.push_back(entry.name);
    // Two series are left out for different reasons: the unnamed line holds a point, and the named
    // fitted line holds none. The markers come before the Run although its series was there first.
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("測定データ"), QStringLiteral("実行")}))
        << "markers first; フィット曲線 holds no point";

    chart_.SetLegendVisible(true);
    const QRect box = chart_.LegendRect();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(chart_.Layout().Inside().contains(box));
    const QImage with = Picture(chart_);
    // Leaves out the one pixel frame, so that its black does not count against the white inside.
    const QRect inner = box.adjusted(1, 1, -1, -1);
    EXPECT_GT(chartpixels::CountOf(with, kWhite, inner), inner.width() * inner.height() / 2) << "a white box";
    EXPECT_EQ(chartpixels::CountOf(with, qRgb(0, 0, 0), QRect(box.topLeft(), QSize(box.width(), 1))), box.width())
        << "framed in black";
    EXPECT_GT(chartpixels::CountOf(with, kRed, inner), 10) << "the Run's sample";
    EXPECT_GT(chartpixels::CountOf(with, kBlue, inner), 5) << "a marker";
    // Green would appear only if the fitted line, which has no points, had been given a sample.
    EXPECT_EQ(chartpixels::CountOf(with, kGreen, inner), 0);
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!box.contains(x, y) && with.pixel(x, y) != without.pixel(x, y)) {
                // One differing pixel is enough; returning here keeps a shifted picture from
                // reporting thousands of failures.
                ADD_FAILURE() << "changed outside the legend at " << x << ", " << y;
                return;
            }

    chart_.SetLegendVisible(false);
    EXPECT_TRUE(chart_.LegendRect().isEmpty());
    // Hiding the legend must restore the picture exactly, so showing it may not leave the layout
    // or the series changed.
    EXPECT_EQ(Picture(chart_), without);
}

TEST_F(ChartLegend, MovesAwayFromTheCurveItWouldHide)
{
    // The Run's own points go first, so that only the two curves below decide the corner.
    chart_.Series()->Clear();
    // A curve through the top left of the designed view.
    for (int i = 0; i <= 20; ++i) chart_.Series()->AddXY(-0.2 + 0.02 * i, 0.005 - 0.0005 * i);
    // The markers run along 0.004 from -0.2 V to 0 V, near the top edge at the left, which makes
    // the top left corner costly as well.
    for (int i = 0; i <= 20; ++i) markers_->AddXY(-0.2 + 0.01 * i, 0.004);
    chart_.SetLegendVisible(true);
    const QRect box = chart_.LegendRect();
    ASSERT_FALSE(box.isEmpty());
    const QRect inside = chart_.Layout().Inside();
    // Top left is the first choice when costs are equal, so a box right of the centre shows that
    // the curve was taken into account.
    EXPECT_GT(box.left(), inside.center().x()) << "not over the curve at the left";

    const QImage picture = Picture(chart_);
    const TChartLayout layout = chart_.Layout();
    for (const TValuePoint& p : markers_->Points()) {
        // The points are mapped with the chart's own scales and rounded to whole pixels to find
        // where each marker has its centre.
        const QPoint at(static_cast<int>(std::lround(layout.bottom.scale.ToPixel(p.x))),
                        static_cast<int>(std::lround(layout.left.scale.ToPixel(p.y))));
        EXPECT_FALSE(box.contains(at)) << "a marker under the legend";
    }
    // Labels of both axes can lie inside the plot where the axes cross it, so the legend has to
    // keep clear of them too.
    for (const TAxisLayout* axis : {&layout.bottom, &layout.left})
        for (const TAxisLabel& label : axis->labels)
            EXPECT_FALSE(label.box.intersects(box)) << label.text.toStdString() << " under the legend";
}

TEST_F(ChartLegend, NothingToNameOrNoRoomShowsNoLegend)
{
    chart_.SetLegendVisible(true);
    chart_.Series()->Clear();
    EXPECT_TRUE(chart_.LegendRect().isEmpty()) << "no series holds points";
    // A single point is enough to bring the name back, and it is needed here so that the empty box
    // after the resize is due to the lack of room alone.
    chart_.Series()->AddXY(0, 0);
    EXPECT_FALSE(chart_.LegendRect().isEmpty());
    chart_.resize(60, 60);
    EXPECT_TRUE(chart_.LegendRect().isEmpty()) << "no room";
}

// A dashed curve of a thousand points across the plot: the pattern runs on
// from point to point, so the line has gaps; begun anew at every point, each
// sub-pixel segment would start with a dash and the line would be solid.
TEST_F(ChartLegend, ADashedLineKeepsItsPatternAlongAManyPointCurve)
{
    chart_.Series()->Clear();
    const double row = -0.002;
    // The 1001 points run level from -0.2 V to 1.6 V, so the whole line lies on one pixel row and
    // its dashes can be counted by walking along that row.
    for (int i = 0; i <= 1000; ++i) fitted_->AddXY(-0.2 + 1.8 * i / 1000, row);
    const QImage picture = Picture(chart_);
    const TChartLayout layout = chart_.Layout();
    const int y = static_cast<int>(std::lround(layout.left.scale.ToPixel(row)));
    const QRect inside = layout.Inside();
    int green = 0;
    // Each comparison adds 1 or 0, giving the number of fully green columns.
    for (int x = inside.left(); x <= inside.right(); ++x) green += picture.pixel(x, y) == kGreen;
    // The lower bound rules out a missing or barely drawn line, and the upper one a solid line: at
    // least a tenth of the columns have to be gaps.
    EXPECT_GT(green, inside.width() / 3) << "drawn";
    EXPECT_LT(green, inside.width() * 9 / 10) << "with gaps";
    // The band takes in the row above and the row below. If the line were only 1 px wide, it would
    // hold no more green than the single row counted before.
    EXPECT_GT(chartpixels::CountOf(picture, kGreen, QRect(inside.left(), y - 1, inside.width(), 3)), green)
        << "2 px wide";
}

} // namespace
