/*
 * Checks the arithmetic beneath the chart, without drawing anything: TAxisScale maps values to
 * pixels and back, ClipSegment cuts a line to the visible box, ClampToPixel turns a pixel position
 * into a bounded int, and ClassifyLeftDrag decides what a mouse drag asks for. The tables lean
 * towards ranges whose width overflows a double, infinities and NaN, because each function has to
 * give a usable answer for them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "tests/support/RowName.h"
#include "ui/chart/AxisScale.h"
#include "ui/chart/ChartGeometry.h"

namespace {

using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- value <-> pixel ---------------------------------------------------------

struct TScaleCase {
    const char* name;
    // `startPx` is the pixel of the minimum and `endPx` that of the maximum, so an axis that grows
    // upward has `startPx` greater than `endPx`.
    double minimum, maximum, startPx, endPx;
    double value, px;
};

// Zero volts lies 0.2 / 1.8 of the way along 360 px, which is 40 px past the start at 100. Values
// outside the range are extrapolated and not clamped: 3.4 V is twice the range from the minimum,
// hence 100 + 720 = 820.
const TScaleCase kScaleCases[] = {
    // the current axis grows upward: its minimum sits on the bottom row
    {"CurrentMinimumAtBottom", -0.01, 0.005, 300, 0, -0.01, 300},
    {"CurrentMaximumAtTop", -0.01, 0.005, 300, 0, 0.005, 0},
    {"CurrentMiddle", -0.01, 0.005, 300, 0, -0.0025, 150},
    {"VoltageZero", -0.2, 1.6, 100, 460, 0, 140},
    {"BeyondTheRange", -0.2, 1.6, 100, 460, 3.4, 820},
    // differences of these ends overflow unless halved
    {"WholeDoubleRangeMiddle", -DBL_MAX, DBL_MAX, 0, 100, 0, 50},
    {"WholeDoubleRangeQuarter", -DBL_MAX, DBL_MAX, 0, 100, -DBL_MAX / 2, 25},
    {"TwoUlpsAroundOne", 1, 1 + 2 * DBL_EPSILON, 0, 100, 1 + DBL_EPSILON, 50},
};

class AxisScaleCases : public ::testing::TestWithParam<TScaleCase> {};

TEST_P(AxisScaleCases, MapsBothWays)
{
    const TScaleCase& c = GetParam();
    const TAxisScale scale(c.minimum, c.maximum, c.startPx, c.endPx);
    EXPECT_NEAR(scale.ToPixel(c.value), c.px, 1e-9);
    // Each end is halved before the subtraction. For the whole double range, the plain difference
    // would be infinite, and with an infinite tolerance the check would accept any finite result.
    const double tolerance = std::fabs(c.maximum / 2 - c.minimum / 2) * 1e-12;
    EXPECT_NEAR(scale.ToValue(c.px), c.value, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Chart, AxisScaleCases, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Chart, ScaleIsValidOnlyForAFiniteOrderedRangeOverAPixel)
{
    EXPECT_TRUE(TAxisScale(-0.2, 1.6, 0, 300).IsValid());
    EXPECT_FALSE(TAxisScale(1, 1, 0, 300).IsValid());
    EXPECT_FALSE(TAxisScale(1.6, -0.2, 0, 300).IsValid());
    EXPECT_FALSE(TAxisScale(-kInf, 1, 0, 300).IsValid());
    // NaN makes every ordered comparison false, so a check that only rejects a minimum at or above
    // the maximum would let it through.
    EXPECT_FALSE(TAxisScale(kNaN, 1, 0, 300).IsValid());
    EXPECT_FALSE(TAxisScale(-0.2, 1.6, 5, 5).IsValid());
}

// The row where the other axis crosses a current axis 300 px high
// (-0.01 A at row 300, 0.005 A at row 0): zero's own row while zero is in the
// range, the nearer end's otherwise.
struct TNearestCase {
    const char* name;
    double minimum, maximum;
    double px;
};

// With -0.01 to 0.005 on 300 px, zero lies two thirds of the way up from row 300, at row 100. For
// a range wholly above zero the nearer end is the minimum at the bottom, and for one wholly below
// it the maximum at the top.
const TNearestCase kNearestCases[] = {
    {"ZeroInside", -0.01, 0.005, 100},
    {"ZeroAtTheMinimum", 0, 0.005, 300},
    {"AllPositiveGivesTheBottom", 0.001, 0.004, 300},
    {"AllNegativeGivesTheTop", -0.004, -0.001, 0},
    {"FarOffGivesAnEnd", 1e300, 1.0000001e300, 300},
};

class PixelNearestToZero : public ::testing::TestWithParam<TNearestCase> {};

TEST_P(PixelNearestToZero, IsZerosRowOrTheNearerEnds)
{
    const TNearestCase& c = GetParam();
    EXPECT_NEAR(TAxisScale(c.minimum, c.maximum, 300, 0).PixelNearestTo(0), c.px, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Chart, PixelNearestToZero, ::testing::ValuesIn(kNearestCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- clipping ---------------------------------------------------------------------

constexpr TValueBox kPlot{-0.2, 1.6, -0.01, 0.005};

struct TClipCase {
    const char* name;
    TValuePoint a, b;
    bool visible;
    // These are compared only when `visible` is true. The clipped ends keep the order of `a` and
    // `b`.
    TValuePoint clippedA, clippedB;
};

// LeavesThroughTop climbs from 0.004 to 0.006 and meets the top edge at 0.005 halfway, at x =
// 0.725. MissesTheTopRightCorner has a bounding box that overlaps the plot, yet at x = 1.6 the
// line is still at 0.0055, above the top, so testing the boxes alone would wrongly keep it.
const TClipCase kClipCases[] = {
    {"Inside", {0, 0}, {0.5, 0.001}, true, {0, 0}, {0.5, 0.001}},
    // the default curve's last segment inside leaves through the top
    {"LeavesThroughTop", {0.72, 0.004}, {0.73, 0.006}, true, {0.72, 0.004}, {0.725, 0.005}},
    {"EntersFromLeft", {-0.4, 0}, {0, 0}, true, {-0.2, 0}, {0, 0}},
    {"CrossesBothSides", {-1, -0.005}, {2, -0.005}, true, {-0.2, -0.005}, {1.6, -0.005}},
    {"AlongTheTopEdge", {0, 0.005}, {1, 0.005}, true, {0, 0.005}, {1, 0.005}},
    {"AboveTheTop", {0.78, 0.0097}, {0.79, 0.01}, false, {}, {}},
    {"MissesTheTopRightCorner", {1.55, 0.006}, {1.75, 0.004}, false, {}, {}},
    {"OnePoint", {0.5, 0}, {0.5, 0}, true, {0.5, 0}, {0.5, 0}},
    // a line from far below to far above the plot crosses it at its middle
    {"HugeEnds", {0.5, -DBL_MAX}, {0.7, DBL_MAX}, true, {0.6, -0.01}, {0.6, 0.005}},
};

class ClipSegmentCases : public ::testing::TestWithParam<TClipCase> {};

TEST_P(ClipSegmentCases, KeepsThePartInsideTheBox)
{
    const TClipCase& c = GetParam();
    const auto clipped = ClipSegment(c.a, c.b, kPlot);
    ASSERT_EQ(clipped.has_value(), c.visible);
    // An empty result has already been matched against `visible`, and reading through an empty
    // optional would be undefined.
    if (!clipped) return;
    EXPECT_NEAR((*clipped)[0].x, c.clippedA.x, 1e-12);
    EXPECT_NEAR((*clipped)[0].y, c.clippedA.y, 1e-12);
    EXPECT_NEAR((*clipped)[1].x, c.clippedB.x, 1e-12);
    EXPECT_NEAR((*clipped)[1].y, c.clippedB.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Chart, ClipSegmentCases, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Chart, ClipDropsSegmentsWithEndsThatAreNotNumbers)
{
    // An infinite end is dropped like NaN, whereas the finite but huge ends in the table above are
    // still clipped.
    EXPECT_FALSE(ClipSegment({0, 0}, {0.5, kInf}, kPlot));
    EXPECT_FALSE(ClipSegment({kNaN, 0}, {0.5, 0}, kPlot));
}

// ---- pixels to int -------------------------------------------------------------

struct TClampCase {
    const char* name;
    double px;
    int expected;
};

// Converting a double outside the range of int is undefined in C++, so positions are limited to
// 1048576 px either way, infinity included. NaN has no nearer side and becomes 0.
const TClampCase kClampCases[] = {
    {"RoundsDown", 1.4, 1},       {"RoundsHalfAway", -1.5, -2}, {"FarBelow", -1e300, -(1 << 20)},
    {"FarAbove", 1e300, 1 << 20}, {"Infinite", kInf, 1 << 20},  {"NotANumber", kNaN, 0},
};

class ClampToPixelCases : public ::testing::TestWithParam<TClampCase> {};

TEST_P(ClampToPixelCases, StaysInRange) { EXPECT_EQ(ClampToPixel(GetParam().px), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Chart, ClampToPixelCases, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a left drag means ------------------------------------------------------

struct TDragCase {
    const char* name;
    // Offsets from press to release in pixels; y grows downward, so a positive `dy` is a drag
    // down.
    int dx, dy;
    TLeftDrag expected;
};

// A zoom needs more than 16 px in both directions: 17 by 17 zooms, but 16 by 40 and 40 by 16
// restore. Any other real movement restores the view, even a single pixel, and a click without
// movement does neither.
const TDragCase kDragCases[] = {
    {"DownRight17By17", 17, 17, TLeftDrag::Zoom},
    {"DownRightWide", 200, 17, TLeftDrag::Zoom},
    {"DownRight16Across", 16, 40, TLeftDrag::Restore},
    {"DownRight16Down", 40, 16, TLeftDrag::Restore},
    {"UpLeft", -40, -40, TLeftDrag::Restore},
    {"UpRight", 40, -40, TLeftDrag::Restore},
    {"DownLeft", -40, 40, TLeftDrag::Restore},
    {"OnePixel", 1, 0, TLeftDrag::Restore},
    {"NoMove", 0, 0, TLeftDrag::None},
};

class LeftDragCases : public ::testing::TestWithParam<TDragCase> {};

TEST_P(LeftDragCases, ZoomsOnlyDownRightBeyond16Px)
{
    const QPoint from(100, 80);
    EXPECT_EQ(ClassifyLeftDrag(from, from + QPoint(GetParam().dx, GetParam().dy)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chart, LeftDragCases, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
