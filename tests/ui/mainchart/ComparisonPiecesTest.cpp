// What the main chart's comparison is made of, without a window: the power
// axis's range with its zero level with the current axis's, the log view's
// decades, a kept curve's name, and the key points' marks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"
#include "ui/mainchart/AxisRanges.h"
#include "ui/mainchart/CurveDifference.h"
#include "ui/mainchart/KeyPointMarks.h"

namespace {

using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- the power axis ---------------------------------------------------------

struct TAlignCase {
    // The left limits belong to the current axis, the data limits to the power values that must
    // fit on the other axis.
    const char* name;
    double leftMin, leftMax, dataMin, dataMax;
};

// The first current axis has its zero at 0.01 / 0.015, two thirds of the way up, so the power axis
// must reach twice as far below zero as above. Data down to -0.0076 then needs a top of at least
// 0.0038, more than the 0.0026 the data asks for. In the third row zero sits at one tenth, and
// -0.05 forces the top to at least 0.45. All-zero data must still get a range with some width.
const TAlignCase kAligned[] = {
    {"DesignedViewDefaultPower", -0.01, 0.005, -0.0076, 0.0026},
    {"OnlyPositivePower", -0.01, 0.005, 0, 0.0026},
    {"NegativePowerDecides", -0.001, 0.009, -0.05, 0.001},
    {"AllZero", -0.01, 0.005, 0, 0},
};

class PowerAxisAligned : public ::testing::TestWithParam<TAlignCase> {};

TEST_P(PowerAxisAligned, ZeroLevelWithTheCurrentAxisAndTheDataInside)
{
    const TAlignCase& c = GetParam();
    const std::optional<TAxisRange> range = ZeroAlignedRange(c.leftMin, c.leftMax, c.dataMin, c.dataMax);
    ASSERT_TRUE(range);
    // The share of the axis's height that lies below its zero; equal shares put both zeros on one
    // level.
    const double leftZero = -c.leftMin / (c.leftMax - c.leftMin);
    const double rightZero = -range->minimum / (range->maximum - range->minimum);
    EXPECT_NEAR(rightZero, leftZero, 1e-12);
    EXPECT_LT(range->minimum, range->maximum);
    EXPECT_LE(range->minimum, c.dataMin);
    EXPECT_GE(range->maximum, c.dataMax);
    // With room, but not much: the larger end of the data fills most of its side.
    if (c.dataMax > 0 || c.dataMin < 0) {
        // One side is enough, because the alignment stretches the other: in the first row the
        // data's 0.0026 fills less than 0.7 of the top. All-zero data is left out, having no end
        // to fill a side.
        EXPECT_TRUE(c.dataMax >= 0.85 * range->maximum || c.dataMin <= 0.85 * range->minimum);
    }
}

INSTANTIATE_TEST_SUITE_P(PowerAxis, PowerAxisAligned, ::testing::ValuesIn(kAligned),
                         [](const auto& info) { return std::string(info.param.name); });

// The current axis from 0.001 to 0.004 shows no zero to align with. The data spans 0.003, and 5 %
// of it, 0.00015, is added at each end. A reversed current axis or an infinite data limit gives no
// range.
TEST(PowerAxis, WithoutAZeroInViewItFitsTheData)
{
    const std::optional<TAxisRange> range = ZeroAlignedRange(0.001, 0.004, -0.001, 0.002);
    ASSERT_TRUE(range);
    EXPECT_NEAR(range->minimum, -0.00115, 1e-15);
    EXPECT_NEAR(range->maximum, 0.00215, 1e-15);
    EXPECT_FALSE(ZeroAlignedRange(0.005, -0.01, 0, 1));
    EXPECT_FALSE(ZeroAlignedRange(-0.01, 0.005, 0, kInf));
}

struct TDecadeRangeCase {
    const char* name;
    double smallest, largest;
    std::optional<TAxisRange> range;
};

// The ends go outwards to powers of ten: 2.3e-10 down to 1e-10 and 9.7e-3 up to 1e-2. A single
// power of ten would give an empty range, so it gets the decade above it. Zero has no place on a
// log axis, and reversed limits give no range either.
const TDecadeRangeCase kDecadeRanges[] = {
    {"DarkCurve", 2.3e-10, 9.7e-3, TAxisRange{1e-10, 1e-2}},
    {"OnePowerOfTen", 1e-3, 1e-3, TAxisRange{1e-3, 1e-2}},
    {"WithinADecade", 2e-3, 8e-3, TAxisRange{1e-3, 1e-2}},
    {"Zero", 0, 1, std::nullopt},
    {"Reversed", 1, 0.1, std::nullopt},
};

class LogView : public ::testing::TestWithParam<TDecadeRangeCase> {};

TEST_P(LogView, TakesTheWholeDecadesAround)
{
    const std::optional<TAxisRange> range = DecadeRange(GetParam().smallest, GetParam().largest);
    ASSERT_EQ(range.has_value(), GetParam().range.has_value());
    if (!range) return;
    // Compared as a ratio, since an absolute tolerance of 1e-15 would be loose against a minimum
    // of 1e-10.
    EXPECT_NEAR(range->minimum / GetParam().range->minimum, 1, 1e-15);
    EXPECT_NEAR(range->maximum / GetParam().range->maximum, 1, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(PowerAxis, LogView, ::testing::ValuesIn(kDecadeRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a kept curve's name ---------------------------------------------------------

struct TNameCase {
    // The kept curve has a number for each parameter, while a current field may hold none, hence
    // the optionals.
    const char* name;
    TParameterValues kept;
    std::array<std::optional<double>, kParameterCount> current;
    const char* separator;
    const char* expected;
};

const std::array<std::optional<double>, kParameterCount> kDefaults = {0.5, 1e-13, 0.01, 10, 50000, 1, 300};

// The values stand in field order, and the names must list differences in that order. A field
// without a number counts as different, so the kept 300 K is named. The locale's separator changes
// only the numbers: the comma between two entries is there in both locales.
const TNameCase kNames[] = {
    {"OneDiffers", {0.5, 1e-13, 0.01, 0.5, 50000, 1, 300}, kDefaults, ".", "Rs = 0.5 Ω"},
    {"TwoDifferInFieldOrder", {0.5, 1e-13, 0.01, 0.5, 50000, 1.3, 300}, kDefaults, ".", "Rs = 0.5 Ω, n = 1.3"},
    {"CommaLocale", {0.5, 1e-13, 0.01, 0.5, 50000, 1.3, 300}, kDefaults, ",", "Rs = 0,5 Ω, n = 1,3"},
    {"SmallAndLargeNumbers",
     {0.5, 2.5e-12, 0.01, 10, 1e7, 1, 300},
     kDefaults,
     ".",
     "Jo = 2.5e-12 A/cm², Rsh = 1e+07 Ω"},
    {"AFieldWithoutANumber",
     {0.5, 1e-13, 0.01, 10, 50000, 1, 300},
     {0.5, 1e-13, 0.01, 10, 50000, 1, std::nullopt},
     ".",
     "T = 300 K"},
    {"NothingDiffers", {0.5, 1e-13, 0.01, 10, 50000, 1, 300}, kDefaults, ".", "入力値と同じ"},
};

class KeptCurveNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(KeptCurveNames, SayWhatDiffersFromTheFields)
{
    const TNameCase& c = GetParam();
    EXPECT_EQ(CurveDifferenceName(c.kept, c.current, QString::fromLatin1(c.separator)).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Comparison, KeptCurveNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- key points --------------------------------------------------------------------

TEST(KeyMarks, TheRunsMarksSitAtItsFigures)
{
    TSweepRecord run;
    RunSweep(kDefaultCell, run);
    const std::vector<TKeyMark> marks = SweepKeyMarks(run, QStringLiteral(","));
    // The checks below rely on the order Isc, Voc, Pmax; stopping here keeps them from indexing
    // past a shorter list.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].V, 0);
    // Isc is a positive figure, but the curve's current at V = 0 is negative, so the mark takes
    // the opposite sign. The comparison is exact: marks carry the unrounded figures, and only
    // their texts are shortened.
    EXPECT_EQ(marks[0].I, -*run.Figure(TFigure::Isc));
    EXPECT_EQ(marks[1].V, *run.Figure(TFigure::Voc));
    EXPECT_EQ(marks[1].I, 0);
    // Voltage and current have opposite signs at this point, so their product is negative while
    // Pmax is positive.
    EXPECT_EQ(std::fabs(marks[2].V * marks[2].I), *run.Figure(TFigure::Pmax));
    // The texts are the result fields' own.
    EXPECT_TRUE(marks[2].text.startsWith(QStringLiteral("Pmax = 0,0")));
    EXPECT_TRUE(marks[0].text.startsWith(QStringLiteral("Isc = 0,00")));
}

TEST(KeyMarks, ABlankFigureHasNoMark)
{
    // Points that never reach open circuit: no Voc, and no power delivered.
    TSweepRecord run;
    run.OnPoint(-0.2, 0.001);
    run.OnPoint(-0.1, 0.002);
    // A Pmax of zero is a figure that was reported, yet it must not earn a mark.
    run.OnFigure(TFigure::Pmax, 0);
    EXPECT_TRUE(SweepKeyMarks(run, QStringLiteral(".")).empty());

    TKeyPoints exact;
    // The other key points stay unset, so a single mark is expected. Its position is negative
    // while its text keeps the positive figure.
    exact.Isc = 0.004;
    const std::vector<TKeyMark> marks = ExactKeyMarks(exact, QStringLiteral("."));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].I, -0.004);
    EXPECT_EQ(marks[0].text, QStringLiteral("Isc = 0.004 A"));
}

} // namespace
