// The main window's chart off its designed view (a zoom, a pan): where its
// axes cross, its labels, and the way back to the design.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <QImage>

#include "tests/support/ChartPixels.h"
#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

using chartpixels::AxisLines;
using charttest::PrintTo;

QImage Picture(TChart& chart) { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }

std::vector<std::string> Texts(const std::vector<TAxisLabel>& labels)
{
    std::vector<std::string> texts;
    for (const TAxisLabel& label : labels) texts.push_back(label.text.toStdString());
    return texts;
}

// ---- where the axes cross outside the designed view ----------------------------

// Where an axis line runs: on the other axis's zero, or along the frame's edge
// at the low (bottom, left) or high (top, right) end of the other axis.
enum class TLine { AtZero, LowEdge, HighEdge };

struct TViewCase {
    const char* name;
    TValueBox view;
    TLine voltageAxis; // across the current range
    TLine currentAxis; // across the voltage range
};

const TViewCase kViews[] = {
    // a milliampere off the design is no longer the designed view
    {"BothZerosInView", {-0.2, 1.6, -0.01, 0.006}, TLine::AtZero, TLine::AtZero},
    {"KneeWithZeroCurrent", {0.5, 0.8, -0.006, 0.004}, TLine::AtZero, TLine::LowEdge},
    {"CurrentsAllPositive", {-0.2, 1.6, 0.001, 0.004}, TLine::LowEdge, TLine::AtZero},
    {"CurrentsAllNegative", {-0.2, 1.6, -0.004, -0.001}, TLine::HighEdge, TLine::AtZero},
    {"VoltagesAllNegative", {-0.8, -0.5, -0.01, 0.005}, TLine::AtZero, TLine::HighEdge},
    {"ZerosAtTheMinimums", {0, 1, 0, 0.005}, TLine::LowEdge, TLine::LowEdge},
    {"FarOff", {1e300, 1.0000001e300, -1e300, -0.9999999e300}, TLine::HighEdge, TLine::LowEdge},
};

// The main window's chart after a Run with the default inputs, shown in
// another view.
class MainChartView : public ::testing::TestWithParam<TViewCase> {
protected:
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        chart_.ZoomTo(GetParam().view);
    }

    TChart chart_;
};

// The pixel of zero along an axis, from the frame's edges, which stand for
// the ends of the range (`low` at `lowPx`).
double ZeroPx(double low, double high, int lowPx, int highPx)
{
    return lowPx + (0 - low) / (high - low) * (highPx - lowPx);
}

TEST_P(MainChartView, AxesCrossAtZeroOrRunAlongTheNearestEdge)
{
    const TViewCase& c = GetParam();
    const TChartLayout layout = chart_.Layout();
    const QRect plot = layout.plot;
    ASSERT_FALSE(plot.isEmpty());
    // Each line is two pixels: the voltage axis its row and the one above,
    // the current axis its column and the one to the right.
    switch (c.voltageAxis) {
    case TLine::AtZero:
        EXPECT_NEAR(layout.bottom.linePx, ZeroPx(c.view.yMin, c.view.yMax, plot.bottom(), plot.top()), 0.5);
        break;
    case TLine::LowEdge: EXPECT_EQ(layout.bottom.linePx, plot.bottom()); break;
    case TLine::HighEdge: EXPECT_EQ(layout.bottom.linePx, plot.top() + 1); break;
    }
    switch (c.currentAxis) {
    case TLine::AtZero:
        EXPECT_NEAR(layout.left.linePx, ZeroPx(c.view.xMin, c.view.xMax, plot.left(), plot.right()), 0.5);
        break;
    case TLine::LowEdge: EXPECT_EQ(layout.left.linePx, plot.left()); break;
    case TLine::HighEdge: EXPECT_EQ(layout.left.linePx, plot.right() - 1); break;
    }

    // Drawn there: black all across, inside the frame.
    const QImage image = Picture(chart_);
    const QRect inside = plot.adjusted(1, 1, -1, -1);
    std::vector<int> rows, columns;
    for (int row : {layout.bottom.linePx - 1, layout.bottom.linePx})
        if (row >= inside.top() && row <= inside.bottom()) rows.push_back(row);
    for (int column : {layout.left.linePx, layout.left.linePx + 1})
        if (column >= inside.left() && column <= inside.right()) columns.push_back(column);
    EXPECT_EQ(AxisLines(image, plot, true), rows);
    EXPECT_EQ(AxisLines(image, plot, false), columns);
}

TEST_P(MainChartView, LabelsNeverReadAlike)
{
    const TChartLayout layout = chart_.Layout();
    for (const TAxisLayout* axis : {&layout.bottom, &layout.left}) {
        const std::vector<std::string> texts = Texts(axis->labels);
        ASSERT_GE(texts.size(), 2u);
        for (std::size_t i = 1; i < texts.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]) << ::testing::PrintToString(texts);
    }
}

TEST_P(MainChartView, DesignAxesComeBackPixelForPixel)
{
    TChart designed;
    MakeDefaultRunChart(designed);
    chart_.RestoreRanges(); // a left drag the other way
    EXPECT_EQ(Picture(chart_), Picture(designed));
    chart_.ZoomTo(GetParam().view);
    ApplyMainChartRanges(chart_); // 元の軸に戻す
    EXPECT_EQ(Picture(chart_), Picture(designed));
}

INSTANTIATE_TEST_SUITE_P(Chart, MainChartView, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainChartZoom, LabelsTakeTheFinestStepThatFitsWithItsDecimals)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    chart.ZoomTo({0.6, 0.7, 0.0015, 0.0035});
    EXPECT_EQ(Texts(chart.Layout().left.labels),
              (std::vector<std::string>{"0.0034", "0.0032", "0.003", "0.0028", "0.0026", "0.0024", "0.0022", "0.002",
                                        "0.0018", "0.0016"}));
    EXPECT_EQ(Texts(chart.Layout().bottom.labels),
              (std::vector<std::string>{"0.7", "0.69", "0.68", "0.67", "0.66", "0.65", "0.64", "0.63", "0.62", "0.61",
                                        "0.6"}));
}

TEST(MainChartZoom, DesignedViewLabelsInThousandthsAndVoltsEveryTenthOrFifth)
{
    TChart chart;
    MakeDefaultRunChart(chart);
    ASSERT_TRUE(ShowsMainChartDesignView(chart));
    const std::vector<std::string> bottom = Texts(chart.Layout().bottom.labels);
    EXPECT_TRUE(bottom.front() == "1.6" && bottom.back() == "-0.2") << ::testing::PrintToString(bottom);
    chart.ZoomTo({-0.2, 1.6, -0.01, 0.0050000000000000010});
    EXPECT_FALSE(ShowsMainChartDesignView(chart)) << "an ulp away is another view";
}

} // namespace
