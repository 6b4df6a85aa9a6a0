// The main window's chart off its designed view reads cleanly: checked on the
// rectangles the layout reports, over the views a user reaches (curves from
// microamperes to 10 A framed by 全体を表示, zooms and pans of the default
// Run, zero far outside, the current on its log axis), at the window's chart
// size and larger, under both pairs of separators, with and without the
// power axis on the right. In every row: no two labels closer than 2 px, no label
// (so no minus sign) across a frame line or an axis line, none under a title,
// and enough of them left to read both axes. The picture draws its text only
// in those rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QImage>
#include <QSize>

#include "tests/support/DefaultRunChart.h"
#include "tests/support/ExampleCurves.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/chart/ChartSeries.h"
#include "ui/mainchart/AxisRanges.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

using charttest::PrintTo;

constexpr double kGapPx = 2; // the least space around a label

// ---- the views ----------------------------------------------------------------------

// The default Run's curve shown in `box`, as a zoom or a pan leaves it.
void ShowRunIn(TChart& chart, const TValueBox& box)
{
    AddDefaultCurve(*chart.Series());
    chart.ZoomTo(box);
}

// 電流を対数目盛で表示: the magnitudes on whole decades.
void ShowLogCurrent(TChart& chart)
{
    chart.LeftAxis().SetLogarithmic(true);
    ShowAllData(chart);
}

// 電力曲線 as the window shows it: the default Run's power, P = -V·I, on the
// right axis, its zero level with the current axis's zero (a log axis has
// none: the power in view then fills the plot).
void ShowPowerAxis(TChart& chart)
{
    TFastLineSeries* power = chart.AddLineSeries();
    AddDefaultCurve(*power);
    const std::vector<TValuePoint> run = power->Points();
    power->Clear();
    const TChartAxis& bottom = chart.BottomAxis();
    double low = 0, high = 0;
    for (const TValuePoint& p : run) {
        power->AddXY(p.x, -p.x * p.y);
        if (p.x < bottom.Minimum() || p.x > bottom.Maximum()) continue;
        low = std::min(low, -p.x * p.y);
        high = std::max(high, -p.x * p.y);
    }
    power->SetValueAxis(TValueAxis::Right);
    power->SetLineStyle(Qt::DashLine);
    power->SetColor(Qt::red);

    const TChartAxis& left = chart.LeftAxis();
    TChartAxis& right = chart.RightAxis();
    right.SetTitle(QStringLiteral("電力 [W]"));
    right.SetLabelFont(left.LabelFont());
    right.SetTitleFont(left.TitleFont());
    right.SetLabelPrecision(TLabelPrecision::ByStep);
    const bool log = left.Logarithmic();
    const std::optional<TAxisRange> range =
        ZeroAlignedRange(log ? 1 : left.Minimum(), log ? 2 : left.Maximum(), low, high);
    ASSERT_TRUE(range);
    right.SetMinMax(range->minimum, range->maximum);
    chart.SetRightAxisVisible(true);
}

struct TView {
    std::string name;
    std::function<void(TChart&)> show;
};

void PrintTo(const TView& view, std::ostream* os) { *os << view.name; }

// Curves from microamperes to 10 A framed by 全体を表示 (ExampleCurves), the
// default Run framed, zoomed and panned, and views with zero far outside.
std::vector<TView> Views()
{
    std::vector<TView> views;
    for (const TExampleCurve& curve : ExampleCurves())
        views.push_back({curve.name, [&curve](TChart& c) { FrameExampleCurve(c, curve); }});
    views.push_back({"DefaultRunShowAll", [](TChart& c) {
                         AddDefaultCurve(*c.Series());
                         ShowAllData(c);
                     }});
    const std::pair<const char*, TValueBox> boxes[] = {
        {"KneeZoom", {0.32, 0.76, -0.0032, 0.0027}},
        {"FiveHundredthsOfAVolt", {-0.05, 0.85, -0.0055, 0.0045}},
        {"PanRightAndUp", {-0.5, 1.3, -0.008, 0.007}},
        // "-0.2" once lay over "-0.005" here
        {"PanBelowZeroCurrent", {-0.3, 1.5, -0.0195, -0.0045}},
        {"PanPastZeroVolts", {0.1, 1.9, -0.01, 0.005}},
        {"CrossingNearTheLowerLeftCorner", {-0.01, 1, -0.0001, 0.01}},
        {"CrossingNearTheUpperRightCorner", {-1, 0.01, -0.01, 0.0001}},
        {"NanoampereZoomInTheEForm", {0.6599999, 0.6600003, -2e-7, 2e-7}},
        {"ZeroFarBelowAndLeft", {5, 6, 3, 4}},
        {"ZeroFarAboveAndRight", {-6, -5, -4, -3}},
        {"MillionsGrouped", {1e6, 3.5e6, -2.5e6, -1e6}},
    };
    for (const auto& [name, box] : boxes) views.push_back({name, [box](TChart& c) { ShowRunIn(c, box); }});
    for (const TExampleCurve& curve : ExampleCurves())
        views.push_back({curve.name + std::string("LogCurrent"), [&curve](TChart& c) {
                             FrameExampleCurve(c, curve);
                             ShowLogCurrent(c);
                         }});
    views.push_back({"DefaultRunLogCurrent", [](TChart& c) {
                         AddDefaultCurve(*c.Series());
                         ShowLogCurrent(c);
                     }});
    return views;
}

struct TSeparators {
    const char* name;
    TLabelSeparators separators;
};

const TSeparators kSeparators[] = {
    {"Point", {QStringLiteral("."), QStringLiteral(",")}},
    {"Comma", {QStringLiteral(","), QStringLiteral(".")}},
};

// The window's chart (its designed and its minimum size), and larger pictures.
const QSize kSizes[] = {QSize(400, 321), QSize(640, 514), QSize(1000, 802)};

// Without the power axis, and with it.
const bool kPowerAxis[] = {false, true};

using TRow = std::tuple<TView, QSize, TSeparators, bool>;

std::string RowName(const ::testing::TestParamInfo<TRow>& info)
{
    const auto& [view, size, separators, power] = info.param;
    return view.name + "_" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + "_" +
           separators.name + (power ? "_PowerAxis" : "");
}

class MainChartLabels : public ::testing::TestWithParam<TRow> {
protected:
    void SetUp() override
    {
        const auto& [view, size, separators, power] = GetParam();
        chart_.resize(size);
        ApplyMainChartDesign(chart_);
        chart_.SetLabelSeparators(separators.separators);
        view.show(chart_);
        if (power) ShowPowerAxis(chart_);
        ASSERT_EQ(chart_.Layout().HasRight(), power);
        ASSERT_FALSE(ShowsMainChartDesignView(chart_));
        layout_ = chart_.Layout();
        ASSERT_TRUE(layout_.HasPlot());
    }

    TChart chart_;
    TChartLayout layout_;
};

// ---- the rules, on rectangles -----------------------------------------------------------

struct TShown {
    const char* axis;
    const TAxisLabel* label;
};

std::vector<TShown> ShownLabels(const TChartLayout& layout)
{
    std::vector<TShown> shown;
    for (const TAxisLabel& label : layout.bottom.labels)
        if (label.shown) shown.push_back({"voltage", &label});
    for (const TAxisLabel& label : layout.left.labels)
        if (label.shown) shown.push_back({"current", &label});
    for (const TAxisLabel& label : layout.right.labels)
        if (label.shown) shown.push_back({"power", &label});
    return shown;
}

// The space between two boxes: 0 when they touch or overlap, else the larger
// of their horizontal and vertical distances.
double Gap(const QRectF& a, const QRectF& b)
{
    const double dx = std::max(b.left() - a.right(), a.left() - b.right());
    const double dy = std::max(b.top() - a.bottom(), a.top() - b.bottom());
    return std::max({dx, dy, 0.0});
}

// A shared area, not a shared edge.
bool Overlap(const QRectF& a, const QRectF& b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

std::string Describe(const TShown& s)
{
    std::ostringstream out;
    const QRectF& b = s.label->box;
    out << s.axis << " label \"" << s.label->text.toStdString() << "\" [" << b.left() << ", " << b.top() << ", "
        << b.width() << " x " << b.height() << "]";
    return out.str();
}

struct TNamedRect {
    std::string name;
    QRectF rect;
};

// The one-pixel frame lines and the two-pixel axis lines.
std::vector<TNamedRect> Lines(const TChartLayout& layout)
{
    const QRect& p = layout.plot;
    std::vector<TNamedRect> lines{{"the frame's top line", QRectF(p.left(), p.top(), p.width(), 1)},
                                  {"the frame's bottom line", QRectF(p.left(), p.bottom(), p.width(), 1)},
                                  {"the frame's left line", QRectF(p.left(), p.top(), 1, p.height())},
                                  {"the frame's right line", QRectF(p.right(), p.top(), 1, p.height())},
                                  {"the voltage axis line", QRectF(layout.bottom.line)},
                                  {"the current axis line", QRectF(layout.left.line)}};
    if (layout.HasRight()) lines.push_back({"the power axis line", QRectF(layout.right.line)});
    return lines;
}

std::vector<TNamedRect> Titles(const TChartLayout& layout)
{
    std::vector<TNamedRect> titles{{"the chart title", layout.titleBox},
                                   {"the voltage axis title", layout.bottom.titleWords},
                                   {"the current axis title", layout.left.titleWords}};
    if (layout.HasRight()) titles.push_back({"the power axis title", layout.right.titleWords});
    return titles;
}

TEST_P(MainChartLabels, NoTwoLabelsCloserThanTwoPixels)
{
    const std::vector<TShown> shown = ShownLabels(layout_);
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Gap(shown[i].label->box, shown[j].label->box), kGapPx)
                << Describe(shown[j]) << " and " << Describe(shown[i]);
}

TEST_P(MainChartLabels, NoLabelNorMinusSignCrossesAFrameOrAxisLine)
{
    const QRectF inChart = QRectF(QPointF(0, 0), QSizeF(chart_.size())).adjusted(1, 1, -1, -1);
    for (const TShown& s : ShownLabels(layout_)) {
        for (const TNamedRect& line : Lines(layout_))
            EXPECT_FALSE(Overlap(s.label->box, line.rect)) << Describe(s) << " crosses " << line.name;
        EXPECT_TRUE(inChart.contains(s.label->box)) << Describe(s) << " leaves the chart";
    }
}

TEST_P(MainChartLabels, NoLabelUnderATitle)
{
    for (const TShown& s : ShownLabels(layout_))
        for (const TNamedRect& title : Titles(layout_))
            EXPECT_GE(Gap(s.label->box, title.rect), kGapPx) << Describe(s) << " meets " << title.name;
}

TEST_P(MainChartLabels, TitlesStayClearOfLinesAndEachOther)
{
    const QRectF inChart = QRectF(QPointF(0, 0), QSizeF(chart_.size())).adjusted(1, 1, -1, -1);
    const std::vector<TNamedRect> titles = Titles(layout_);
    for (const TNamedRect& title : titles) {
        ASSERT_FALSE(title.rect.isEmpty()) << title.name;
        EXPECT_TRUE(inChart.contains(title.rect)) << title.name << " leaves the chart";
        for (const TNamedRect& line : Lines(layout_))
            EXPECT_FALSE(Overlap(title.rect, line.rect)) << title.name << " crosses " << line.name;
    }
    for (std::size_t i = 0; i < titles.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(titles[i].rect, titles[j].rect)) << titles[i].name << " and " << titles[j].name;
}

// Leaving labels out keeps the rules trivially; the axes must still read:
// at least two labels each (a value and the scale), at least half of the
// step's multiples in view, each centred on its own tick, no two alike.
TEST_P(MainChartLabels, EnoughLabelsLeftEachOnItsTick)
{
    std::vector<std::tuple<const char*, const TAxisLayout*, bool>> axes{{"voltage", &layout_.bottom, true},
                                                                        {"current", &layout_.left, false}};
    if (layout_.HasRight()) axes.emplace_back("power", &layout_.right, false);
    for (const auto& [name, axis, horizontal] : axes) {
        SCOPED_TRACE(name);
        std::vector<std::string> texts;
        for (const TAxisLabel& label : axis->labels) {
            if (!label.shown) continue;
            texts.push_back(label.text.toStdString());
            const double tick = axis->scale.ToPixel(label.value);
            EXPECT_NEAR(horizontal ? label.box.center().x() : label.box.center().y(), tick, 0.5 + 1e-9) << texts.back();
        }
        EXPECT_GE(texts.size(), 2u);
        EXPECT_GE(2 * texts.size(), axis->labels.size()) << ::testing::PrintToString(texts);
        std::vector<std::string> sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << ::testing::PrintToString(texts);
    }
}

// Dark pixels (black text, the frame and the axis lines; not the grey ticks
// and grid, the red curve, the blue markers or title) lie only on the lines
// and in the rectangles of the labels shown and the axis titles' words, a
// pixel of antialiasing around them allowed: the rules above hold for what
// is drawn.
TEST_P(MainChartLabels, TextIsDrawnOnlyInTheReportedRectangles)
{
    const QImage image = chart_.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QRectF> allowed;
    for (const TNamedRect& line : Lines(layout_)) allowed.push_back(line.rect);
    for (const TShown& s : ShownLabels(layout_)) allowed.push_back(s.label->box.adjusted(-1, -1, 1, 1));
    for (const TNamedRect& title : Titles(layout_)) allowed.push_back(title.rect.adjusted(-1, -1, 1, 1));
    int stray = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::max({qRed(c), qGreen(c), qBlue(c)}) >= 96) continue;
            const QRectF pixel(x, y, 1, 1);
            if (std::any_of(allowed.begin(), allowed.end(), [&](const QRectF& r) { return Overlap(r, pixel); }))
                continue;
            if (stray++ == 0) first = QPoint(x, y);
        }
    EXPECT_EQ(stray, 0) << "the first at " << first.x() << ", " << first.y();
}

INSTANTIATE_TEST_SUITE_P(Chart, MainChartLabels,
                         ::testing::Combine(::testing::ValuesIn(Views()), ::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kSeparators), ::testing::ValuesIn(kPowerAxis)),
                         RowName);

} // namespace

// ---- where the labels go, and which give way ------------------------------------------------

const TExampleCurve& Curve(const std::string& name)
{
    for (const TExampleCurve& curve : ExampleCurves())
        if (name == curve.name) return curve;
    throw std::invalid_argument(name);
}

// The main chart at the window's size in a view.
class MainChartView400 : public ::testing::Test {
protected:
    void Show(const std::function<void(TChart&)>& show)
    {
        chart_.resize(400, 321);
        ApplyMainChartDesign(chart_);
        show(chart_);
        layout_ = chart_.Layout();
    }

    static std::vector<std::string> ShownTexts(const TAxisLayout& axis)
    {
        std::vector<std::string> texts;
        for (const TAxisLabel& label : axis.labels)
            if (label.shown) texts.push_back(label.text.toStdString());
        return texts;
    }

    TChart chart_;
    TChartLayout layout_;
};

struct TPlacementCase {
    const char* name;
    const char* curve;
    bool voltageOutside, currentOutside; // the labels outside the frame, though the line runs inside
};

const TPlacementCase kPlacements[] = {
    {"Cell076ABothBesideTheirLines", "Cell076A", false, false},
    {"DarkCurveVoltageLineNearTheBottom", "DarkCurve", true, false},
    {"Wafer10ACurrentLineNearTheLeft", "Wafer10A", false, true},
};

class MainChartLabelPlacement : public MainChartView400, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(MainChartLabelPlacement, BesideTheLineWhileTheyFitInsideTheFrameOutsideOtherwise)
{
    Show([](TChart& c) { FrameExampleCurve(c, Curve(GetParam().curve)); });
    const QRect& plot = layout_.plot;
    ASSERT_LT(layout_.bottom.linePx, plot.bottom()) << "the voltage axis runs inside";
    ASSERT_GT(layout_.left.linePx, plot.left()) << "the current axis runs inside";
    for (const TAxisLabel& label : layout_.bottom.labels) {
        if (!label.shown) continue;
        if (GetParam().voltageOutside)
            EXPECT_GT(label.box.top(), plot.bottom()) << label.text.toStdString();
        else
            EXPECT_TRUE(label.box.top() > layout_.bottom.linePx && label.box.bottom() < plot.bottom())
                << label.text.toStdString();
    }
    for (const TAxisLabel& label : layout_.left.labels) {
        if (!label.shown) continue;
        if (GetParam().currentOutside)
            EXPECT_LT(label.box.right(), plot.left()) << label.text.toStdString();
        else
            EXPECT_TRUE(label.box.right() < layout_.left.linePx && label.box.left() > plot.left())
                << label.text.toStdString();
    }
    // The titles outside the frame, whatever the labels do: clear of the data.
    EXPECT_GT(layout_.bottom.titleWords.top(), plot.bottom());
    EXPECT_LT(layout_.left.titleWords.right(), plot.left());
}

INSTANTIATE_TEST_SUITE_P(Chart, MainChartLabelPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

struct TGiveWayCase {
    const char* name;
    std::function<void(TChart&)> show;
    std::vector<std::string> voltageShown, voltageLeftOut, currentShown, currentLeftOut;
};

void PrintTo(const TGiveWayCase& c, std::ostream* os) { *os << c.name; }

const TGiveWayCase kGiveWay[] = {
    // "-0.2" once lay over a current label here; "0" sat on the current axis line
    {"PanBelowZeroCurrent",
     [](TChart& c) {
         ShowRunIn(c, {-0.3, 1.5, -0.0195, -0.0045});
     },
     {"0.2", "1.4"},
     {"-0.2", "0"},
     {"-0.006", "-0.018"},
     {}},
    // both zeros on the other axis's line
    {"PanRightAndUp",
     [](TChart& c) {
         ShowRunIn(c, {-0.5, 1.3, -0.008, 0.007});
     },
     {"-0.4", "0.2"},
     {"0"},
     {"0.002", "-0.002"},
     {"0"}},
    // "0.75" would cross the right frame line; "0" A sits outside the frame
    {"KneeZoom",
     [](TChart& c) {
         ShowRunIn(c, {0.32, 0.76, -0.0032, 0.0027});
     },
     {"0.7"},
     {"0.75"},
     {"0"},
     {}},
    // "0" V sits outside the frame, below the current axis line's end
    {"DarkCurve", [](TChart& c) { FrameExampleCurve(c, Curve("DarkCurve")); }, {"0", "-0.4"}, {}, {}, {"0"}},
};

class MainChartLabelsGiveWay : public MainChartView400, public ::testing::WithParamInterface<TGiveWayCase> {};

TEST_P(MainChartLabelsGiveWay, OnlyWhereTheyWouldCrossOrMeet)
{
    Show(GetParam().show);
    const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    const auto all = [](const TAxisLayout& axis) {
        std::vector<std::string> texts;
        for (const TAxisLabel& label : axis.labels) texts.push_back(label.text.toStdString());
        return texts;
    };
    for (const auto& [axis, shown, leftOut] :
         {std::tuple{&layout_.bottom, &GetParam().voltageShown, &GetParam().voltageLeftOut},
          std::tuple{&layout_.left, &GetParam().currentShown, &GetParam().currentLeftOut}}) {
        const std::vector<std::string> texts = ShownTexts(*axis);
        for (const std::string& text : *shown) EXPECT_TRUE(has(texts, text)) << text;
        for (const std::string& text : *leftOut) {
            EXPECT_TRUE(has(all(*axis), text)) << text << " is a multiple of the step";
            EXPECT_FALSE(has(texts, text)) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chart, MainChartLabelsGiveWay, ::testing::ValuesIn(kGiveWay),
                         [](const auto& info) { return std::string(info.param.name); });
