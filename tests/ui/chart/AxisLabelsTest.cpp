#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "ui/chart/AxisLabels.h"

namespace {

using charttest::PrintTo;

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- label text -----------------------------------------------------------

struct TTextCase {
    const char* name;
    double value;
    const char* text;      // "." decimal separator, "," between groups
    const char* commaText; // "," decimal separator, "." between groups, as in de_DE
};

const TTextCase kTextCases[] = {
    {"Zero", 0, "0", "0"},
    {"NegativeZero", -0.0, "0", "0"},
    {"NegativeRoundingToZero", -0.0004, "0", "0"},
    {"ThreeDecimals", 0.005, "0.005", "0,005"},
    {"TrailingZerosDropped", -0.01, "-0.01", "-0,01"},
    {"WholeNumber", 1, "1", "1"},
    {"BinaryNoiseOfThreeTimesPointOne", 3 * 0.1, "0.3", "0,3"},
    {"NineTimesAFifthOfAThousandth", 9 * 0.0005, "0.005", "0,005"},
    {"FourthDecimalRoundsUp", 1.23456, "1.235", "1,235"},
    {"FourthDecimalRoundsDown", -1.23449, "-1.234", "-1,234"},
    {"CarryIntoThousands", 999.9996, "1,000", "1.000"},
    {"GroupsOfThree", 1234567.891, "1,234,567.891", "1.234.567,891"},
    {"NegativeGrouped", -1234, "-1,234", "-1.234"},
    {"NoGroupBelowThousand", 999, "999", "999"},
    {"LargestFixed", 1e17, "100,000,000,000,000,000", "100.000.000.000.000.000"},
    {"ScientificFrom1e18", 1.5e20, "1.5E20", "1,5E20"},
    {"ScientificNegative", -DBL_MAX, "-1.79769313486232E308", "-1,79769313486232E308"},
    {"Infinity", kInf, "INF", "INF"},
};

const TLabelSeparators kCommaSeparators{QStringLiteral(","), QStringLiteral(".")};

class FormatAxisLabelCases : public ::testing::TestWithParam<TTextCase> {};

TEST_P(FormatAxisLabelCases, FollowsThePattern)
{
    EXPECT_EQ(FormatAxisLabel(GetParam().value).toStdString(), GetParam().text);
    EXPECT_EQ(FormatAxisLabel(GetParam().value, TLabelSeparators{}).toStdString(), GetParam().text);
}

TEST_P(FormatAxisLabelCases, FollowsThePatternInACommaLocale)
{
    EXPECT_EQ(FormatAxisLabel(GetParam().value, kCommaSeparators).toStdString(), GetParam().commaText);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, FormatAxisLabelCases, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLabels, SeparatorsMayBeLongerThanOneCharacterOrEmpty)
{
    // fr_FR groups with a narrow no-break space; an empty group separator groups nothing.
    EXPECT_EQ(FormatAxisLabel(-1234.5, {QStringLiteral(","), QStringLiteral("\u202F")}), "-1\u202F234,5");
    EXPECT_EQ(FormatAxisLabel(1234567.25, {QStringLiteral("<>"), QString()}), "1234567<>25");
}

// ---- the 1-2-5 sequence ----------------------------------------------------

struct TStepCase {
    const char* name;
    double from;
    double next;
    double atOrBelow;
};

const TStepCase kStepCases[] = {
    {"PointOne", 0.1, 0.2, 0.1},
    {"PointTwo", 0.2, 0.5, 0.2},
    {"PointFive", 0.5, 1, 0.5},
    {"One", 1, 2, 1},
    {"PointThreeBetweenSteps", 0.3, 0.5, 0.2},
    {"JustBelowADecade", 0.99, 1, 0.5},
    {"SixHundredthsOfAThousandth", 6.07e-5, 1e-4, 5e-5},
    {"Thousand", 1000, 2000, 1000},
};

class LabelStepSequence : public ::testing::TestWithParam<TStepCase> {};

TEST_P(LabelStepSequence, MovesThroughOneTwoFive)
{
    EXPECT_DOUBLE_EQ(NextLabelStep(GetParam().from), GetParam().next);
    EXPECT_DOUBLE_EQ(LabelStepAtOrBelow(GetParam().from), GetParam().atOrBelow);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, LabelStepSequence, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLabels, NextStepEndsAtInfinityPastTheDoubleRange)
{
    EXPECT_EQ(NextLabelStep(DBL_MAX), kInf);
    EXPECT_EQ(NextLabelStep(0), kInf);
}

// ---- label values ------------------------------------------------------------

std::vector<std::string> Texts(const std::vector<double>& values)
{
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(FormatAxisLabel(v).toStdString());
    return texts;
}

TEST(AxisLabels, CurrentAxisValuesRunFromMaximumDownToMinimumBothIncluded)
{
    EXPECT_EQ(Texts(LabelValues(-0.01, 0.005, 0.001, 100)),
              (std::vector<std::string>{"0.005", "0.004", "0.003", "0.002", "0.001", "0", "-0.001", "-0.002",
                                        "-0.003", "-0.004", "-0.005", "-0.006", "-0.007", "-0.008", "-0.009",
                                        "-0.01"}));
}

TEST(AxisLabels, ValuesStartAtTheLargestMultipleNotAboveTheMaximum)
{
    EXPECT_EQ(Texts(LabelValues(-0.25, 1.03, 0.5, 100)), (std::vector<std::string>{"1", "0.5", "0"}));
    EXPECT_EQ(Texts(LabelValues(-0.2, 1.6, 0.2, 100)),
              (std::vector<std::string>{"1.6", "1.4", "1.2", "1", "0.8", "0.6", "0.4", "0.2", "0", "-0.2"}));
}

TEST(AxisLabels, ValuesBeyondTheLimitGiveNone)
{
    EXPECT_TRUE(LabelValues(0, 1, 1e-6, 1000).empty());
    EXPECT_TRUE(LabelValues(-DBL_MAX, DBL_MAX, 1e-300, 1000).empty());
}

// ---- the step rule ---------------------------------------------------------

struct TChooseCase {
    const char* name;
    double minimum, maximum, increment, lengthPx;
    double labelPx; // every label's size along the axis
    double step;    // expected
};

const TChooseCase kChooseCases[] = {
    // 19 voltage labels 20 px apart need 11 px each
    {"Increment01FitsAt20PxApart", -0.2, 1.6, 0.1, 360, 10, 0.1},
    // 10 px apart is less than 10 px plus 10 %
    {"Increment01MovesTo02At10PxApart", -0.2, 1.6, 0.1, 180, 10, 0.2},
    // 10.5 px apart would hold the bare labels but not their 10 %
    {"TenPercentIsNeeded", -0.2, 1.6, 0.1, 189, 10, 0.2},
    {"Increment01SkipsTo05At3PxApart", -0.2, 1.6, 0.1, 60, 10, 0.5},
    // the chart's current axis: 0.001 A is 16.5 px, 0.0005 A only 8.2 px
    {"NoIncrementTakesSmallestFit", -0.01, 0.005, 0, 247, 13, 0.001},
    {"NoIncrementFineLabels", -0.01, 0.005, 0, 247, 1, 0.0001},
    {"HugeIncrementKept", -0.2, 1.6, 100, 300, 10, 100},
    {"EmptyRange", 1, 1, 0.1, 300, 10, 0},
    {"ReversedRange", 1, 0, 0.1, 300, 10, 0},
    {"InfiniteRange", -kInf, 1, 0.1, 300, 10, 0},
    {"NoPixels", -0.2, 1.6, 0.1, 0, 10, 0},
};

class ChooseLabelStepCases : public ::testing::TestWithParam<TChooseCase> {};

TEST_P(ChooseLabelStepCases, TakesTheFirstFittingStep)
{
    const TChooseCase& c = GetParam();
    const double step = ChooseLabelStep(c.minimum, c.maximum, c.increment, c.lengthPx,
                                        [&c](double) { return c.labelPx; });
    EXPECT_NEAR(step, c.step, c.step * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, ChooseLabelStepCases, ::testing::ValuesIn(kChooseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLabels, EachLabelNeedsOnlyItsOwnSize)
{
    // "0" is wide, every other label one pixel: at 0.1 V the neighbours of
    // "0" need (100 + 1) / 2 · 1.1 = 55.6 px, and 0.1 V is 60 px here.
    const auto size = [](double value) { return FormatAxisLabel(value) == "0" ? 100.0 : 1.0; };
    EXPECT_DOUBLE_EQ(ChooseLabelStep(-0.2, 1.6, 0.1, 1080, size), 0.1);
    EXPECT_DOUBLE_EQ(ChooseLabelStep(-0.2, 1.6, 0.1, 990, size), 0.2);
}

struct TExtremeRange {
    const char* name;
    double minimum, maximum, increment;
};

const TExtremeRange kExtremeRanges[] = {
    {"WholeDoubleRange", -DBL_MAX, DBL_MAX, 0.1},
    {"FarOffNarrow", 1e300, 1.0000001e300, 0},
    {"FourUlpsAroundOne", 1, 1 + 4 * DBL_EPSILON, 0},
    {"FourUlpsWithIncrement", 1, 1 + 4 * DBL_EPSILON, 0.1},
    {"Denormals", 0, 20 * 4.9406564584124654e-324, 0},
    {"Subnanoampere", -1e-12, 1e-12, 0},
};

class ChooseLabelStepExtremes : public ::testing::TestWithParam<TExtremeRange> {};

TEST_P(ChooseLabelStepExtremes, EndsWithLabelsThatFit)
{
    const TExtremeRange& r = GetParam();
    constexpr double kLengthPx = 300, kLabelPx = 13;
    const double step = ChooseLabelStep(r.minimum, r.maximum, r.increment, kLengthPx, [](double) { return kLabelPx; });
    ASSERT_TRUE(std::isfinite(step));
    if (step == 0) return; // no labels at all is a fit too
    const std::vector<double> values = LabelValues(r.minimum, r.maximum, step, 1000);
    EXPECT_LE(values.size(), kLengthPx / (kLabelPx * 1.1) + 1);
    for (double v : values) EXPECT_TRUE(std::isfinite(v));
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, ChooseLabelStepExtremes, ::testing::ValuesIn(kExtremeRanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
