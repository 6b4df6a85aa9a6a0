// The figures read from measured points: exactly where a point lies on
// I = 0 or V = 0, by a line between points elsewhere, from the mean where a
// voltage repeats, missing with the right reason where the points stop
// short; and on dense exact curves of a cell, a module and a high-Rs cell,
// the exact model's key points to within the method's own error.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "fit/PointFigures.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

using TGaps = std::array<std::optional<TFigureGap>, kCheckedFigures.size()>;
constexpr std::optional<TFigureGap> kNone = std::nullopt;

struct TPointsRow {
    const char* name;
    TCurvePoints points;            // sorted by voltage, load convention
    std::optional<double> Voc, Isc; // expected to within `tolerance` [V], [A]
    double tolerance;
    TGaps gaps; // Pmax and FF are present exactly where their gap is not
};

// A lit cell of about 0.76 A around its knee, in load convention.
const TPointsRow kPointsRows[] = {
    {"ExactZeroCurrentPoint",
     {{-0.1, -0.76}, {0, -0.76}, {0.2, -0.755}, {0.4, -0.7}, {0.5, -0.5}, {0.55, -0.2}, {0.57, 0}, {0.58, 0.12}},
     0.57,
     0.76,
     0,
     {kNone, kNone, kNone, kNone}},
    // Near open circuit the points lie on I = 10·(V − 0.565).
    {"CrossingBetweenPoints",
     {{-0.1, -0.76}, {0, -0.76}, {0.2, -0.755}, {0.4, -0.7}, {0.5, -0.5}, {0.55, -0.15}, {0.58, 0.15}},
     0.565,
     0.76,
     1e-15,
     {kNone, kNone, kNone, kNone}},
    // Two readings at 0 V and two either side of zero at 0.57 V: their means
    // give Isc and Voc exactly.
    {"RepeatedVoltages",
     {{-0.1, -0.76},
      {0, -0.75},
      {0, -0.765625},
      {0.2, -0.755},
      {0.4, -0.7},
      {0.5, -0.5},
      {0.55, -0.2},
      {0.57, -0.0625},
      {0.57, 0.0625},
      {0.58, 0.12}},
     0.57,
     0.7578125,
     0,
     {kNone, kNone, kNone, kNone}},
    {"StopsShortOfOpenCircuit",
     {{-0.1, -0.76}, {0, -0.76}, {0.2, -0.755}, {0.4, -0.7}, {0.5, -0.5}, {0.55, -0.2}},
     std::nullopt,
     0.76,
     0,
     {TFigureGap::NoCurrentSignChange, kNone, kNone, TFigureGap::MissingFactor}},
    // The nearest point to 0 V, 0.3 V, lies beyond 5 % of 0.58 V.
    {"StopsShortOfShortCircuit",
     {{0.3, -0.74}, {0.4, -0.7}, {0.5, -0.5}, {0.55, -0.2}, {0.57, 0}, {0.58, 0.12}},
     0.57,
     std::nullopt,
     0,
     {kNone, TFigureGap::ZeroVoltageOutOfReach, kNone, TFigureGap::MissingFactor}},
    // A module's curve from 0.4 V, within 5 % of its 22.6 V: the line
    // through the two points nearest 0 V, I = −1.03 + 0.002·V, reaches it.
    {"ShortCircuitFromOneSideWithinReach",
     {{0.4, -1.0292}, {1.4, -1.0272}, {8, -1.0}, {14, -0.93}, {18, -0.68}, {21.5, -0.14}, {22.6, 0.05}},
     21.5 + 1.1 * 0.14 / 0.19,
     1.03,
     1e-14,
     {kNone, kNone, kNone, kNone}},
    {"StopsBeforeTheMaximumPower",
     {{-0.1, -0.76}, {0, -0.76}, {0.1, -0.759}, {0.2, -0.755}, {0.3, -0.74}},
     std::nullopt,
     0.76,
     0,
     {TFigureGap::NoCurrentSignChange, kNone, TFigureGap::NoInteriorPowerMaximum, TFigureGap::MissingFactor}},
    {"StartsBeyondTheMaximumPower",
     {{0.5, -0.5}, {0.55, -0.2}, {0.57, 0}, {0.58, 0.12}},
     0.57,
     std::nullopt,
     0,
     {kNone, TFigureGap::ZeroVoltageOutOfReach, TFigureGap::NoInteriorPowerMaximum, TFigureGap::MissingFactor}},
    {"Dark",
     {{-0.2, -1e-5}, {0, 0}, {0.2, 1e-6}, {0.4, 1e-4}, {0.6, 1e-2}},
     std::nullopt,
     std::nullopt,
     0,
     {TFigureGap::NoGeneratingPoint, TFigureGap::NoGeneratingPoint, TFigureGap::NoGeneratingPoint,
      TFigureGap::NoGeneratingPoint}},
    // 36 cells whose last point lies exactly on (22.73 V, 0 A).
    {"ModuleEndingAtZeroCurrent",
     {{0, -1.03},
      {5, -1.02},
      {10, -1.0},
      {14, -0.93},
      {16, -0.85},
      {18, -0.68},
      {20, -0.38},
      {21.5, -0.14},
      {22.73, 0}},
     22.73,
     1.03,
     0,
     {kNone, kNone, kNone, kNone}},
};

class PointsFigures : public testing::TestWithParam<TPointsRow> {};

TEST_P(PointsFigures, ReadWhatThePointsReachAndSayWhyNotTheRest)
{
    const TPointsRow& row = GetParam();
    const TCheckedColumn figures = FiguresOfPoints(row.points);
    EXPECT_EQ(figures.gaps, row.gaps);
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i)
        EXPECT_NE(figures.values[i].has_value(), figures.gaps[i].has_value()) << i;

    const auto expectNear = [&](const std::optional<double>& got, const std::optional<double>& expected) {
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (!expected) return;
        if (row.tolerance == 0) {
            EXPECT_EQ(*got, *expected);
        } else {
            EXPECT_NEAR(*got, *expected, row.tolerance * std::fabs(*expected));
        }
    };
    expectNear(figures.values[0], row.Voc);
    expectNear(figures.values[1], row.Isc);
    // Pmax from the points around the largest measured power: no more than
    // a few per cent above it, and never below what those points show.
    if (figures.values[2]) {
        double largest = 0;
        for (const TCurvePoint& p : row.points) largest = std::max(largest, -p.V * p.I);
        EXPECT_GE(*figures.values[2], largest * (1 - 1e-15));
        EXPECT_LE(*figures.values[2], largest * 1.05);
    }
    if (figures.values[3]) {
        EXPECT_EQ(*figures.values[3], *figures.values[2] / (*figures.values[0] * *figures.values[1]));
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, PointsFigures, testing::ValuesIn(kPointsRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Exact curves of 1000 points from just below 0 V to beyond open circuit: the
// figures read from them are the exact model's key points to within the
// method's own error (a chord near Voc, a polynomial near Pmax).
struct TDenseRow {
    const char* name;
    TCellParameters cell;
    int cells;
    double vLow, vHigh; // [V], the module's
};

const TDenseRow kDenseRows[] = {
    {"CellOf076A", {25.5, 1.2e-8, 0.0298, 0.0365, 52.9, 1.477, 306.15}, 1, -0.2, 0.6},
    {"Module36Cells", {100, 2.6e-8, 0.0103, 0.0343, 22.8, 1.32, 318.15}, 36, -0.5, 17.5},
    {"HighSeriesResistance", {0.09, 1e-15, 0.022, 40, 1500, 1.7, 300}, 1, -0.1, 1.4},
    {"DefaultCell", {0.5, 1e-13, 0.01, 10, 50000, 1, 300}, 1, -0.2, 0.72},
};

class DenseCurveFigures : public testing::TestWithParam<TDenseRow> {};

TEST_P(DenseCurveFigures, AreTheExactKeyPoints)
{
    const TDenseRow& row = GetParam();
    TCurvePoints points;
    constexpr int kPoints = 1000;
    for (int i = 0; i < kPoints; ++i) {
        const double V = row.vLow + (row.vHigh - row.vLow) * i / (kPoints - 1);
        points.push_back({V, ExactCurrent(row.cell, V, row.cells)});
    }
    const TCheckedColumn figures = FiguresOfPoints(points);
    const TKeyPoints exact = ExactKeyPoints(row.cell, row.cells);
    const std::optional<double> expected[] = {exact.Voc, exact.Isc, exact.Pmax, exact.FF};
    const double tolerance[] = {2e-6, 1e-6, 1e-5, 1.5e-5};
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        ASSERT_TRUE(figures.values[i] && expected[i]) << i;
        EXPECT_NEAR(*figures.values[i] / *expected[i], 1, tolerance[i]) << LabelOf(kCheckedFigures[i]).name;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DenseCurveFigures, testing::ValuesIn(kDenseRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
