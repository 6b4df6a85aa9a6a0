/*
 * Checks how axis labels are chosen and written, mostly through tables whose rows each become a
 * named test. The functions form a chain: ChooseLabelStep picks a step from the range, the pixels
 * and the label sizes, LabelValues lists the multiples of that step from the maximum down, and
 * AxisLabelText writes each value, either to thousandths or as finely as the step needs.
 * CurrentLabels runs the whole chain, so the zoom tests judge a complete set of labels, while the
 * other tests take one link at a time.
 */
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

// Rounding to three decimals comes before the sign and the grouping are settled: -0.0004 becomes a
// plain 0 without a minus, and 999.9996 becomes 1000 and so gains a group separator. 1e17 is still
// written out in full, while 1.5e20 takes the E form, whose mantissa keeps up to 15 significant
// digits, as the DBL_MAX row shows.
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

// The decimal separator comes first, the group separator second; swapped, the two would still
// compile.
const TLabelSeparators kCommaSeparators{QStringLiteral(","), QStringLiteral(".")};

class FormatAxisLabelCases : public ::testing::TestWithParam<TTextCase> {};

TEST_P(FormatAxisLabelCases, FollowsThePattern)
{
    EXPECT_EQ(FormatAxisLabel(GetParam().value).toStdString(), GetParam().text);
    // Default-constructed separators must give the same text as leaving the argument out.
    EXPECT_EQ(FormatAxisLabel(GetParam().value, TLabelSeparators{}).toStdString(), GetParam().text);
}

TEST_P(FormatAxisLabelCases, FollowsThePatternInACommaLocale)
{
    EXPECT_EQ(FormatAxisLabel(GetParam().value, kCommaSeparators).toStdString(), GetParam().commaText);
}

// The row's name becomes the end of the test's name, so it must be unique within its table and
// hold only letters, digits and underscores, or GoogleTest rejects it.
INSTANTIATE_TEST_SUITE_P(AxisLabels, FormatAxisLabelCases, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- labels as precise as their step ----------------------------------------

struct TByStepCase {
    const char* name;
    double value, step;
    const char* text;      // "." decimal separator, "," between groups
    const char* commaText; // "," decimal separator, "." between groups
};

// The last digit of the step sets how far a label is written. A step of 0.0005 allows four
// decimals, so 0.0025 stays whole and 0.003 drops its trailing zero. In the E form the mantissa
// gets as many decimals as lie between the value's leading digit and the step's: 1.00000005e300 at
// a step of 1e292 needs 300 - 292 = 8, and 0.66000012 at 1e-8 needs 8 - 1 = 7.
const TByStepCase kByStepCases[] = {
    {"HalfAThousandth", 0.0025, 0.0005, "0.0025", "0,0025"},
    {"TrailingZerosDropped", 0.003, 0.0005, "0.003", "0,003"},
    {"NegativeHalfAThousandth", -0.0035, 0.0005, "-0.0035", "-0,0035"},
    {"BinaryNoiseOfThreeTimesPointOne", 3 * 0.1, 0.1, "0.3", "0,3"},
    {"ZeroNeverNegative", -1e-20, 0.0005, "0", "0"},
    {"Quarters", 0.75, 0.25, "0.75", "0,75"},
    {"WholeSteps", 1500, 500, "1,500", "1.500"},
    {"GroupsAndDecimals", 1234.5, 0.5, "1,234.5", "1.234,5"},
    {"SixDecimalsStillFixed", 0.000003, 0.000001, "0.000003", "0,000003"},
    {"FinerThanAMillionthInTheEForm", 1.5e-7, 5e-8, "1.5E-7", "1,5E-7"},
    {"EFormDownToTheStepsDigit", 0.66000012, 1e-8, "6.6000012E-1", "6,6000012E-1"},
    {"EFormOfZero", 0, 1e-9, "0", "0"},
    {"FarOffDownToTheStepsDigit", 1.00000005e300, 1e292, "1.00000005E300", "1,00000005E300"},
    {"WholeDoubleRange", -1e308, 1e308, "-1E308", "-1E308"},
    {"Infinity", kInf, 0.1, "INF", "INF"},
};

class AxisLabelByStepCases : public ::testing::TestWithParam<TByStepCase> {};

TEST_P(AxisLabelByStepCases, HasTheDecimalsTheStepNeeds)
{
    const TByStepCase& c = GetParam();
    EXPECT_EQ(AxisLabelText(c.value, c.step, TLabelPrecision::ByStep).toStdString(), c.text);
    EXPECT_EQ(AxisLabelText(c.value, c.step, TLabelPrecision::ByStep, kCommaSeparators).toStdString(), c.commaText);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, AxisLabelByStepCases, ::testing::ValuesIn(kByStepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLabels, ThousandthsIgnoreTheStep)
{
    EXPECT_EQ(AxisLabelText(0.0025, 0.0005, TLabelPrecision::Thousandths), "0.003");
    // By step the same pair reads 1.5E-7; at three decimals it rounds to zero.
    EXPECT_EQ(AxisLabelText(1.5e-7, 5e-8, TLabelPrecision::Thousandths), "0");
    EXPECT_EQ(AxisLabelText(-0.01, 0.001, TLabelPrecision::Thousandths, kCommaSeparators), "-0,01");
}

struct TPlaceCase {
    const char* name;
    double step;
    // The power of ten of the step's last nonzero digit: 0.25 ends in hundredths, so -2, and 200
    // ends in hundreds, so 2.
    int place;
};

// A step is read to six significant digits before its last digit is sought. That turns 3 * 0.1,
// which is slightly more than 0.3 in binary, into 0.3 with place -1, and gives the endless 1/3 the
// place -6.
const TPlaceCase kPlaceCases[] = {
    {"PointOne", 0.1, -1},
    {"HalfAThousandth", 0.0005, -4},
    {"Quarter", 0.25, -2},
    {"Two", 2, 0},
    {"TwoHundred", 200, 2},
    {"BinaryNoiseOfThreeTimesPointOne", 3 * 0.1, -1},
    {"AThirdReadToSixDigits", 1.0 / 3, -6},
    {"FarOff", 1e292, 292},
    {"FiveHundredthsOfAMillionth", 5e-8, -8},
};

class StepDigitPlaceCases : public ::testing::TestWithParam<TPlaceCase> {};

TEST_P(StepDigitPlaceCases, IsThePlaceOfTheLastDigit) { EXPECT_EQ(StepDigitPlace(GetParam().step), GetParam().place); }

INSTANTIATE_TEST_SUITE_P(AxisLabels, StepDigitPlaceCases, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels of a current axis 250 px long with 13 px labels.
std::vector<std::string> CurrentLabels(double minimum, double maximum, TLabelPrecision precision)
{
    // An increment of 0 leaves the step free. For 0.0015 to 0.0035, a step of 0.0001 would be 12.5
    // px, less than the 14.3 px that a 13 px label needs with its 10 %, so 0.0002 at 25 px is
    // taken.
    const double step = ChooseLabelStep(minimum, maximum, 0, 250, [](double, double) { return 13.0; });
    std::vector<std::string> texts;
    for (double value : LabelValues(minimum, maximum, step, 1000))
        texts.push_back(AxisLabelText(value, step, precision).toStdString());
    return texts;
}

TEST(AxisLabels, AZoomedCurrentAxisReadsAlikeInThousandthsButNotByStep)
{
    // The ten values run from 0.0034 down to 0.0016. At three decimals the five from 0.0034 to
    // 0.0026 all round to 0.003 and the five from 0.0024 to 0.0016 all round to 0.002.
    EXPECT_EQ(CurrentLabels(0.0015, 0.0035, TLabelPrecision::Thousandths),
              (std::vector<std::string>{"0.003", "0.003", "0.003", "0.003", "0.003", "0.002", "0.002", "0.002", "0.002",
                                        "0.002"}));
    EXPECT_EQ(CurrentLabels(0.0015, 0.0035, TLabelPrecision::ByStep),
              (std::vector<std::string>{"0.0034", "0.0032", "0.003", "0.0028", "0.0026", "0.0024", "0.0022", "0.002",
                                        "0.0018", "0.0016"}));
}

struct TZoomCase {
    const char* name;
    double minimum, maximum;
};

// Ranges at the edges of what a double can tell apart: a nanovolt beside 0.66, a narrow band near
// 1e300, the full range, and twenty times the smallest positive double.
const TZoomCase kZoomCases[] = {
    {"Milliamperes", 0.0015, 0.0035},        {"AroundZero", -0.00015, 0.00012},
    {"TheKneesVoltages", 0.6512, 0.6623},    {"ANanovoltAtTheKnee", 0.66, 0.66 + 1e-9},
    {"Subnanoampere", -1e-12, 1e-12},        {"FarOff", 1e300, 1.0000001e300},
    {"WholeDoubleRange", -DBL_MAX, DBL_MAX}, {"Denormals", 0, 20 * 4.9406564584124654e-324},
};

class AxisLabelsAfterAZoom : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(AxisLabelsAfterAZoom, NeverReadAlikeByStep)
{
    const std::vector<std::string> texts =
        CurrentLabels(GetParam().minimum, GetParam().maximum, TLabelPrecision::ByStep);
    // With fewer than two labels the loops below would compare nothing and the test would pass
    // empty.
    ASSERT_GE(texts.size(), 2u);
    // Every pair is compared, not just neighbours, so a text that comes back further along the
    // axis is caught too.
    for (std::size_t i = 1; i < texts.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(texts[i], texts[j]) << ::testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, AxisLabelsAfterAZoom, ::testing::ValuesIn(kZoomCases),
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
    // The first step of the sequence strictly above `from`, even when `from` is itself a step: 0.5
    // gives 1.
    double next;
    // The largest step not above `from`, which is `from` itself when it lies on the sequence: 0.5
    // gives 0.5, while 0.3 gives 0.2.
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
    // DBL_MAX is about 1.8e308, so the next step would be 2e308, which no double holds. Zero lies
    // in no decade and gives infinity as well.
    EXPECT_EQ(NextLabelStep(DBL_MAX), kInf);
    EXPECT_EQ(NextLabelStep(0), kInf);
}

// ---- label values ------------------------------------------------------------

// Each value within a few ulps of the one written down.
void ExpectValues(const std::vector<double>& actual, const std::vector<double>& expected)
{
    // Stops the helper before the loop, which would otherwise index past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    // The added 1 keeps the tolerance above zero where the expected value is 0; for large values
    // the tolerance grows with them.
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-15 * (1 + std::fabs(expected[i]))) << i;
}

TEST(AxisLabels, CurrentAxisValuesRunFromMaximumDownToMinimumBothIncluded)
{
    // The range of 0.015 holds 15 steps of 0.001, hence 16 values. Neither end may be lost
    // although 0.001 has no exact binary form.
    ExpectValues(LabelValues(-0.01, 0.005, 0.001, 100), {0.005, 0.004, 0.003, 0.002, 0.001, 0, -0.001, -0.002, -0.003,
                                                         -0.004, -0.005, -0.006, -0.007, -0.008, -0.009, -0.01});
}

TEST(AxisLabels, ValuesStartAtTheLargestMultipleNotAboveTheMaximum)
{
    // The multiples of 0.5 start at 1, the last one below 1.03, and end at 0, because -0.5 would
    // lie under the minimum of -0.25.
    ExpectValues(LabelValues(-0.25, 1.03, 0.5, 100), {1, 0.5, 0});
    ExpectValues(LabelValues(-0.2, 1.6, 0.2, 100), {1.6, 1.4, 1.2, 1, 0.8, 0.6, 0.4, 0.2, 0, -0.2});
}

TEST(AxisLabels, ValuesBeyondTheLimitGiveNone)
{
    // A million and one multiples exceed the limit of 1000; the result is then empty rather than
    // cut off after 1000 values.
    EXPECT_TRUE(LabelValues(0, 1, 1e-6, 1000).empty());
    // Here even the number of multiples is beyond the double range, so the limit has to hold for
    // an infinite count too.
    EXPECT_TRUE(LabelValues(-DBL_MAX, DBL_MAX, 1e-300, 1000).empty());
}

// ---- the step rule ---------------------------------------------------------

struct TChooseCase {
    const char* name;
    // A positive increment is the finest step allowed, and 0 means that none is set.
    double minimum, maximum, increment, lengthPx;
    double labelPx;   // every label's size along the axis
    // An expected 0 means that no step can be given, as for an empty, reversed or infinite range
    // or an axis without pixels.
    double step;      // expected
    // The space added to a label is the larger of this gap and 10 % of the label. The default lets
    // rows that leave it out rely on the 10 % alone.
    double gapPx = 0; // the least space between neighbours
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
    // 0.001 A is 15 px: 13 px labels plus 10 % fit, plus 3 px do not
    {"TenPercentWithoutAGap", -0.01, 0.005, 0, 225, 13, 0.001},
    {"GapBeyondTheTenPercent", -0.01, 0.005, 0, 225, 13, 0.002, 3},
    {"TenPercentBeyondTheGap", -0.01, 0.005, 0, 225, 13, 0.001, 1},
    {"GapJustMet", -0.01, 0.005, 0, 241, 13, 0.001, 3},
};

class ChooseLabelStepCases : public ::testing::TestWithParam<TChooseCase> {};

TEST_P(ChooseLabelStepCases, TakesTheFirstFittingStep)
{
    const TChooseCase& c = GetParam();
    const double step = ChooseLabelStep(
        c.minimum, c.maximum, c.increment, c.lengthPx, [&c](double, double) { return c.labelPx; }, c.gapPx);
    // The tolerance is relative, so for an expected step of 0 it is 0 too and the result has to be
    // exactly zero.
    EXPECT_NEAR(step, c.step, c.step * 1e-12);
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, ChooseLabelStepCases, ::testing::ValuesIn(kChooseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AxisLabels, EachLabelNeedsOnlyItsOwnSize)
{
    // "0" is wide, every other label one pixel: at 0.1 V the neighbours of
    // "0" need (100 + 1) / 2 · 1.1 = 55.6 px, and 0.1 V is 60 px here.
    const auto size = [](double value, double) { return value == 0 ? 100.0 : 1.0; };
    EXPECT_DOUBLE_EQ(ChooseLabelStep(-0.2, 1.6, 0.1, 1080, size), 0.1);
    // At 990 px, 0.1 V is 55 px, just short of the 55.55 px needed beside "0", so the step moves
    // to 0.2 V.
    EXPECT_DOUBLE_EQ(ChooseLabelStep(-0.2, 1.6, 0.1, 990, size), 0.2);
}

struct TExtremeRange {
    const char* name;
    double minimum, maximum, increment;
    int fewestLabels; // a label a pixel apart fits nowhere here, so at least this many
};

// Around 1 the range spans only four representable steps, so a single label is enough there. With
// the increment of 0.1, the value 1 is the one multiple inside it.
const TExtremeRange kExtremeRanges[] = {
    {"WholeDoubleRange", -DBL_MAX, DBL_MAX, 0.1, 3},      {"FarOffNarrow", 1e300, 1.0000001e300, 0, 2},
    {"FourUlpsAroundOne", 1, 1 + 4 * DBL_EPSILON, 0, 1},  {"FourUlpsWithIncrement", 1, 1 + 4 * DBL_EPSILON, 0.1, 1},
    {"Denormals", 0, 20 * 4.9406564584124654e-324, 0, 2}, {"Subnanoampere", -1e-12, 1e-12, 0, 2},
};

class ChooseLabelStepExtremes : public ::testing::TestWithParam<TExtremeRange> {};

TEST_P(ChooseLabelStepExtremes, EndsWithLabelsThatFit)
{
    const TExtremeRange& r = GetParam();
    // kLabelPx is a constexpr that the lambda below only reads as a value, so it needs no capture.
    constexpr double kLengthPx = 300, kLabelPx = 13;
    const double step =
        ChooseLabelStep(r.minimum, r.maximum, r.increment, kLengthPx, [](double, double) { return kLabelPx; });
    // Both checks stop the test early, since the values listed below mean nothing for a step that
    // is infinite, NaN or not positive.
    ASSERT_TRUE(std::isfinite(step));
    ASSERT_GT(step, 0);
    const std::vector<double> values = LabelValues(r.minimum, r.maximum, step, 1000);
    EXPECT_GE(static_cast<int>(values.size()), r.fewestLabels);
    // Neighbours lie at least 13 * 1.1 = 14.3 px apart, so 300 px holds at most 20 gaps and
    // therefore 21 labels.
    EXPECT_LE(values.size(), kLengthPx / (kLabelPx * 1.1) + 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(std::isfinite(values[i]));
        if (i > 0) {
            // A step finer than the spacing of doubles at this magnitude would yield the same
            // value twice in a row.
            EXPECT_LT(values[i], values[i - 1]) << "labels that do not differ";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AxisLabels, ChooseLabelStepExtremes, ::testing::ValuesIn(kExtremeRanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
