// Which way a curve's current counts, told from the curve: what the window
// reads every measured curve by before it shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fit/CurveFit.h"
#include "fit/CurveSign.h"
#include "fit/FitError.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

TCurvePoints Flipped(TCurvePoints points)
{
    FlipCurrentSign(points);
    return points;
}

TCurvePoints DarkCurve()
{
    TCellParameters dark = kDefaultCell;
    dark.Jph = 0;
    return fittest::ContinuousCurve(dark, 0.7, 40);
}

// A mean of 0 A at both the lowest and the highest voltage: neither rising
// nor falling over the whole.
TCurvePoints LevelEnds()
{
    TCurvePoints points = fittest::ContinuousCurve(kDefaultCell, 0.72, 30);
    points.push_back({points.front().V, -points.front().I});
    points.push_back({points.back().V, -points.back().I});
    return points;
}

struct TSignRow {
    const char* name;
    TCurvePoints points;
    bool falls;
};

std::vector<TSignRow> SignRows()
{
    const TCurvePoints lit = fittest::ContinuousCurve(kDefaultCell, 0.72, 30);
    TCurvePoints reversed(lit.rbegin(), lit.rend());
    TCurvePoints oneVoltage;
    for (int i = 0; i < 8; ++i) oneVoltage.push_back({0.5, 0.004 - 1e-3 * i});
    return {
        {"LitLoad", lit, false},
        {"LitSource", Flipped(lit), true},
        {"LitSourceInFallingVoltageOrder", Flipped(reversed), true},
        {"DarkLoad", DarkCurve(), false},
        {"DarkSource", Flipped(DarkCurve()), true},
        {"LevelEnds", LevelEnds(), false},
        {"OneVoltage", oneVoltage, false},
        {"NoPoints", {}, false},
    };
}

class CurrentFallsRow : public testing::TestWithParam<TSignRow> {};

TEST_P(CurrentFallsRow, TellsTheSignAndTheFitTakesTheCurveReadSo)
{
    const TSignRow& row = GetParam();
    EXPECT_EQ(CurrentFalls(row.points), row.falls);
    TCurvePoints read = row.points;
    if (CurrentFalls(read)) FlipCurrentSign(read);
    EXPECT_FALSE(CurrentFalls(read));
    try {
        FitCurve(read, {0.5, 300, 1});
    } catch (const EFitError& error) {
        EXPECT_NE(error.Refusal().kind, TFitRefusalKind::CurrentFalls);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurrentFallsRow, testing::ValuesIn(SignRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// The currents at the two voltages sum to different doubles in different
// orders: 1e16 swallows a 1 or a 3 one way and not the other. Summed as
// they came, or in rising order, the curve falls and so does its negation.
TCurvePoints FallingByRounding() { return {{0, 1e16}, {0, 1}, {0, 1}, {1, 1e16}, {1, 3}, {1, -2}}; }

// The sign rule must end with a curve that does not fall, or the fit would
// refuse what the rule made for it: a curve and its negation never both fall.
TEST(CurrentFalls, NeverForACurveAndItsNegationBoth)
{
    for (const TSignRow& row : SignRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CurrentFalls(row.points) && CurrentFalls(Flipped(row.points)));
    }
    EXPECT_FALSE(CurrentFalls(FallingByRounding()) && CurrentFalls(Flipped(FallingByRounding())));
}

struct TRuleRow {
    const char* name;
    TSignRule rule;
    bool lit;        // the default cell's curve, else its dark curve
    bool sourceFile; // the file counts out of the cell
    bool negated;
};

// What each rule makes of a curve written either way: auto negates exactly
// the falling ones, load never, source always.
TEST(ApplySignRule, NegatesByTheRule)
{
    const TRuleRow rows[] = {
        {"AutoLitLoad", TSignRule::Auto, true, false, false},
        {"AutoLitSource", TSignRule::Auto, true, true, true},
        {"AutoDarkLoad", TSignRule::Auto, false, false, false},
        {"AutoDarkSource", TSignRule::Auto, false, true, true},
        {"LoadLitSource", TSignRule::Load, true, true, false},
        {"LoadLitLoad", TSignRule::Load, true, false, false},
        {"SourceLitLoad", TSignRule::Source, true, false, true},
        {"SourceLitSource", TSignRule::Source, true, true, true},
    };
    for (const TRuleRow& row : rows) {
        SCOPED_TRACE(row.name);
        const TCurvePoints file = row.lit ? fittest::ContinuousCurve(kDefaultCell, 0.72, 30) : DarkCurve();
        TCurvePoints points = row.sourceFile ? Flipped(file) : file;
        const TCurvePoints before = points;
        EXPECT_EQ(ApplySignRule(points, row.rule), row.negated);
        ASSERT_EQ(points.size(), before.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].V, before[i].V);
            EXPECT_EQ(points[i].I, row.negated ? -before[i].I : before[i].I);
        }
    }
}

// The rigs' files: the rule auto reads each as its own sign does.
TEST(ApplySignRule, AutoReadsEveryRigsFileInItsOwnSign)
{
    const std::pair<const char*, TSignRule> files[] = {
        {"tracer-repeated-voltages.csv", TSignRule::Source},
        {"sweep-stepping-back.txt", TSignRule::Load},
        {"module-36-cells.csv", TSignRule::Source},
        {"module-60-cells.csv", TSignRule::Source},
        {"module-72-cells.txt", TSignRule::Source},
        {"dark.csv", TSignRule::Load},
        {"perovskite.csv", TSignRule::Source},
        {"organic.csv", TSignRule::Source},
    };
    for (const auto& [file, sign] : files) {
        SCOPED_TRACE(file);
        const std::string path = std::string(LUMETTA_FIT_CURVES_DIR) + "/" + file;
        TCurvePoints read = ReadCurveFile(path).Value().points;
        TCurvePoints expected = read;
        EXPECT_EQ(ApplySignRule(read, TSignRule::Auto), sign == TSignRule::Source);
        ApplySignRule(expected, sign);
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].V, expected[i].V);
            EXPECT_EQ(read[i].I, expected[i].I);
        }
    }
}

} // namespace
