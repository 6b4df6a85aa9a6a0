// The fitted model's curve: its voltages reach short and open circuit where
// the measured points stop short of them, and its currents are the exact
// model's at the module's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FittedCurve.h"

namespace {

using charttest::PrintTo;

// A silicon cell of about 0.76 A (57 mm across) and one of 10 mA.
constexpr TCellParameters kLargeCell{25.5, 1.25e-8, 0.02992, 0.0364, 53.7, 1.48, 306.15};
constexpr TCellParameters kSmallCell{0.5, 1e-13, 0.02, 10, 50000, 1, 300};
// No light: no Voc.
constexpr TCellParameters kDarkCell{1, 1e-10, 0, 2, 5000, 1.6, 300};

struct TRangeCase {
    const char* name;
    TCellParameters cell;
    int cells;
    double lowestV, highestV; // the measured points' voltages
    // Expected ends; NaN for the model's Voc.
    double from, to;
};

const double kVoc = std::nan("");

const TRangeCase kRangeCases[] = {
    {"PointsAcrossTheWholeCurve", kLargeCell, 1, -0.2057, 0.6, -0.2057, 0.6},
    {"PointsStopShortOfOpenCircuit", kLargeCell, 1, -0.2, 0.45, -0.2, kVoc},
    {"PointsStartAboveZero", kLargeCell, 1, 0.1, 0.6, 0, 0.6},
    {"ModuleStopsShortOfOpenCircuit", kLargeCell, 36, 0.12, 16, 0, kVoc},
    // Voc far beyond points in reverse: the curve goes at most their span
    // further, and Voc is not reached.
    {"ReversePointsGoOneSpanFurther", kSmallCell, 1, -0.75, -0.25, -0.75, 0.25},
    {"DarkCurveKeepsItsRangeAndZero", kDarkCell, 1, 0.2, 0.75, 0, 0.75},
    {"FarVocIsNotChased", kSmallCell, 1, 0.0, 0.01, 0.0, 0.02},
};

class FittedCurveRange : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(FittedCurveRange, ReachesShortAndOpenCircuitWherePointsStopShort)
{
    const TRangeCase& c = GetParam();
    const std::vector<double> V = FittedCurveVoltages(c.cell, c.cells, c.lowestV, c.highestV, 11);
    ASSERT_EQ(V.size(), 11u);
    const double to = std::isnan(c.to) ? *ExactKeyPoints(c.cell, c.cells).Voc : c.to;
    EXPECT_EQ(V.front(), c.from);
    EXPECT_EQ(V.back(), to);
    for (std::size_t i = 1; i < V.size(); ++i) EXPECT_NEAR(V[i] - V[i - 1], (to - c.from) / 10, 1e-12 * std::fabs(to));
}

INSTANTIATE_TEST_SUITE_P(FittedCurve, FittedCurveRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FittedCurve, IsTheExactModelAtTheModulesScale)
{
    const std::vector<TValuePoint> points = FittedCurvePoints(kLargeCell, 36, -1.9, 20.6);
    ASSERT_GT(points.size(), 500u) << "smooth at the chart's size";
    for (const TValuePoint& p : points) EXPECT_EQ(p.y, ExactCurrent(kLargeCell, p.x, 36)) << p.x;
    EXPECT_NEAR(points.front().y, -kLargeCell.S * kLargeCell.Jph, 0.01) << "about −Isc at −1.9 V";
    EXPECT_EQ(points.back().x, std::max(20.6, *ExactKeyPoints(kLargeCell, 36).Voc));
}

TEST(FittedCurve, IsANamedDashedLineOfItsOwnOnTheChart)
{
    TChart chart;
    TFittedCurve fitted(chart);
    EXPECT_FALSE(fitted.Shown());
    fitted.Show(kSmallCell, 1, -0.2, 0.7);
    EXPECT_TRUE(fitted.Shown());
    const TFastLineSeries& line = fitted.Line();
    EXPECT_EQ(line.Name(), QStringLiteral("フィット曲線"));
    EXPECT_EQ(line.LineStyle(), Qt::DashLine);
    EXPECT_NE(line.Color(), QColor(Qt::red));
    EXPECT_NE(line.Color(), QColor(Qt::blue));
    EXPECT_EQ(line.Points().front().x, -0.2);
    const int count = line.Count();
    fitted.Show(kSmallCell, 1, -0.1, 0.7);
    EXPECT_EQ(line.Count(), count) << "in place of the one shown";
    EXPECT_EQ(line.Points().front().x, -0.1);
    fitted.Clear();
    EXPECT_FALSE(fitted.Shown());
}

} // namespace
