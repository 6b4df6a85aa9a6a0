// Curves shaped as real rigs write them (tests/fit/curves/, made as its
// README says): a tracer's repeated voltages, a sweep that steps back,
// modules of 36, 60 and 72 cells, a dark curve, a perovskite-like and an
// organic-like cell, with noise, 4 to 6 digits and mA or µA. Each is read by
// the reader and fitted: every parameter of the cell that made it lies
// within four of the fit's standard errors, and the warnings are the ones
// the curve deserves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fit/CurveFit.h"
#include "fit/CurveSign.h"
#include "fit/FitCheck.h"
#include "report/FitDiagnosticText.h"
#include "tests/fit/FitUnknowns.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

struct TCurveFile {
    const char* name;
    const char* file;
    TSignRule sign;
    int cells;
    TCellParameters truth; // one cell's
    std::size_t points;
    std::size_t repeatedVoltages;
    bool dark;
    bool stopsShortOfOpenCircuit = false; // the last point still generates
};

const TCurveFile kCurves[] = {
    {"TracerRepeatedVoltages",
     "tracer-repeated-voltages.csv",
     TSignRule::Source,
     1,
     {1, 2e-11, 0.036, 0.8, 3000, 1.25, 298.15},
     400,
     14,
     false},
    {"SweepSteppingBack",
     "sweep-stepping-back.txt",
     TSignRule::Load,
     1,
     {0.25, 5e-12, 0.03, 2, 8000, 1.3, 300},
     204,
     24,
     false},
    {"Module36Cells",
     "module-36-cells.csv",
     TSignRule::Source,
     36,
     {100, 3e-9, 0.0103, 0.034, 20, 1.35, 318.15},
     31,
     0,
     false},
    {"Module60Cells",
     "module-60-cells.csv",
     TSignRule::Source,
     60,
     {243, 4e-12, 0.037, 0.005, 8, 1.1, 298.15},
     120,
     0,
     false,
     true},
    {"Module72Cells",
     "module-72-cells.txt",
     TSignRule::Source,
     72,
     {243, 4e-12, 0.037, 0.006, 8, 1.1, 298.15},
     140,
     0,
     false,
     true},
    {"Dark", "dark.csv", TSignRule::Load, 1, {1, 1e-10, 0, 2, 5000, 1.6, 300}, 96, 0, true},
    {"PerovskiteLike",
     "perovskite.csv",
     TSignRule::Source,
     1,
     {0.09, 1e-15, 0.022, 40, 1500, 1.7, 300},
     131,
     0,
     false,
     true},
    {"OrganicLike", "organic.csv", TSignRule::Source, 1, {0.1, 1e-9, 0.012, 60, 800, 2.0, 300}, 101, 0, false},
};

class RealisticCurve : public testing::TestWithParam<TCurveFile> {};

TEST_P(RealisticCurve, FitsBackTheCellThatMadeIt)
{
    const TCurveFile& curve = GetParam();
    TCurvePoints points = ReadCurveFile(std::string(LUMETTA_FIT_CURVES_DIR) + "/" + curve.file).Value().points;
    ApplySignRule(points, curve.sign);
    EXPECT_EQ(points.size(), curve.points);
    const TFitResult r = FitCurve(points, {curve.truth.S, curve.truth.T, curve.cells});

    for (const TFitted parameter : kFittedParameters) {
        const TEstimate& e = EstimateOf(r, parameter);
        if (e.fixed) continue;
        const std::size_t k = FittedIndex(parameter);
        const double off = std::fabs(fittest::UnknownsOf(r.parameters)[k] - fittest::UnknownsOf(curve.truth)[k]);
        EXPECT_LE(off, 4 * fittest::SigmaOf(e, parameter)) << kFittedNames[k];
    }
    EXPECT_EQ(EstimateOf(r, TFitted::Jph).fixed, curve.dark);
    EXPECT_EQ(r.repeatedVoltages, curve.repeatedVoltages);

    std::vector<TFitWarning> expected;
    if (curve.dark) expected.push_back({.kind = TFitWarningKind::DarkCurve});
    EXPECT_EQ(r.warnings, expected) << (r.warnings.empty() ? "" : FitWarningText(r.warnings.back()));
    // A lit curve's check has every figure of the fitted cell, and every
    // one the points reach, within a per cent of each other however coarse
    // the points (31 for 36 cells) and however noisy.
    const TFitCheck check = CheckFit(r);
    EXPECT_EQ(check.darkCurve, curve.dark);
    if (curve.dark) return;
    const bool shortOfVoc = curve.stopsShortOfOpenCircuit;
    EXPECT_EQ(check.data.gaps[0], shortOfVoc ? std::optional(TFigureGap::NoCurrentSignChange) : std::nullopt);
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const std::string_view name = LabelOf(kCheckedFigures[i]).name;
        ASSERT_TRUE(check.fit.values[i]) << name;
        EXPECT_EQ(check.data.values[i].has_value(), !shortOfVoc || (name != "Voc" && name != "FF")) << name;
        if (check.data.values[i]) {
            EXPECT_NEAR(*check.data.values[i] / *check.fit.values[i], 1, 0.01) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RealisticCurve, testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

// The field's two published test curves, a cell of about 0.76 A and a module
// of 36 cells (curves/README.md names their source): every figure in both
// columns of the check, the data's within a per cent of the fitted cell's.
struct TPublishedCurve {
    const char* name;
    const char* file;
    TFitGiven given;
};

const TPublishedCurve kPublished[] = {
    {"SiliconCell", "rtc-france.csv", {25.5, 306.15, 1}},
    {"Module36Cells", "pwp201.csv", {100, 318.15, 36}},
};

class PublishedCurve : public testing::TestWithParam<TPublishedCurve> {};

TEST_P(PublishedCurve, ChecksEveryFigureInBothColumns)
{
    TCurvePoints points = ReadCurveFile(std::string(LUMETTA_FIT_CURVES_DIR) + "/" + GetParam().file).Value().points;
    ApplySignRule(points, TSignRule::Source);
    const TFitCheck check = CheckFit(FitCurve(points, GetParam().given));
    EXPECT_FALSE(check.darkCurve);
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const std::string_view name = LabelOf(kCheckedFigures[i]).name;
        ASSERT_TRUE(check.data.values[i] && check.fit.values[i]) << name;
        EXPECT_NEAR(*check.data.values[i] / *check.fit.values[i], 1, 0.01) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PublishedCurve, testing::ValuesIn(kPublished),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
