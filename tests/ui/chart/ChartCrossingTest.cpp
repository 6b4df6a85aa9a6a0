// Where a chart's axes cross: at a position along the other axis, or at zero.
#include <gtest/gtest.h>

#include "ui/chart/Chart.h"

namespace {

// The pixel of zero along an axis, from the frame's edges, which stand for
// the ends of the range (`low` at `lowPx`).
double ZeroPx(double low, double high, int lowPx, int highPx)
{
    return lowPx + (0 - low) / (high - low) * (highPx - lowPx);
}

TEST(ChartCrossing, APositionAtTheFarEdgeKeepsTheLineInsideTheFrame)
{
    TChart chart;
    chart.resize(400, 321);
    chart.BottomAxis().SetPositionPercent(100);
    chart.LeftAxis().SetPositionPercent(100);
    const TChartLayout layout = chart.Layout();
    EXPECT_EQ(layout.bottom.linePx, layout.plot.top() + 1);
    EXPECT_EQ(layout.left.linePx, layout.plot.right() - 1);
    chart.BottomAxis().SetPositionPercent(0);
    chart.LeftAxis().SetPositionPercent(0);
    EXPECT_EQ(chart.Layout().bottom.linePx, layout.plot.bottom());
    EXPECT_EQ(chart.Layout().left.linePx, layout.plot.left());
}

TEST(ChartCrossing, AtZeroOnAChartWithoutDesign)
{
    TChart chart;
    chart.resize(400, 321);
    chart.BottomAxis().SetCrossing(TAxisCrossing::AtZero);
    chart.LeftAxis().SetCrossing(TAxisCrossing::AtZero);
    chart.BottomAxis().SetMinMax(-1, 3);
    chart.LeftAxis().SetMinMax(-2, 2);
    const TChartLayout layout = chart.Layout();
    EXPECT_NEAR(layout.left.linePx, ZeroPx(-1, 3, layout.plot.left(), layout.plot.right()), 0.5);
    EXPECT_NEAR(layout.bottom.linePx, ZeroPx(-2, 2, layout.plot.bottom(), layout.plot.top()), 0.5);
}

} // namespace
