// Which way a curve's current counts, told from the curve: what the window
// reads every measured curve by before it shows it.
#include <gtest/gtest.h>

#include <string>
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

// The rigs' files: read in the load convention and flipped where the current
// falls, each gives what reading it with its own sign gives.
TEST(CurrentFalls, ReadsEveryRigsFileInItsOwnSign)
{
    const std::pair<const char*, TCurrentSign> files[] = {
        {"tracer-repeated-voltages.csv", TCurrentSign::Source},
        {"sweep-stepping-back.txt", TCurrentSign::Load},
        {"module-36-cells.csv", TCurrentSign::Source},
        {"module-60-cells.csv", TCurrentSign::Source},
        {"module-72-cells.txt", TCurrentSign::Source},
        {"dark.csv", TCurrentSign::Load},
        {"perovskite.csv", TCurrentSign::Source},
        {"organic.csv", TCurrentSign::Source},
    };
    for (const auto& [file, sign] : files) {
        SCOPED_TRACE(file);
        const std::string path = std::string(LUMETTA_FIT_CURVES_DIR) + "/" + file;
        TCurvePoints read = ReadCurveFile(path);
        if (CurrentFalls(read)) FlipCurrentSign(read);
        TCurveReadOptions own;
        own.sign = sign;
        const TCurvePoints expected = ReadCurveFile(path, own);
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].V, expected[i].V);
            EXPECT_EQ(read[i].I, expected[i].I);
        }
    }
}

} // namespace
