// What the fit takes, what it refuses, and what it warns about, as data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fit/CurveFit.h"
#include "fit/DiodeCurrent.h"
#include "fit/FitError.h"
#include "numbertext/ReportNumber.h"
#include "report/FitDiagnosticText.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

const TFitGiven kDefaultGiven{0.5, 300, 1};

TCurvePoints DefaultCurve(std::size_t count) { return fittest::ContinuousCurve(kDefaultCell, 0.72, count); }

TCurvePoints Line(double slope, double offset)
{
    TCurvePoints points;
    for (int i = 0; i < 20; ++i) points.push_back({-0.2 + 0.05 * i, slope * (-0.2 + 0.05 * i) + offset});
    return points;
}

TCurvePoints WithNoise(TCurvePoints points, double sigma, std::uint64_t seed)
{
    fittest::TGaussian noise(seed);
    for (TCurvePoint& p : points) p.I += sigma * noise();
    return points;
}

// ---- Refused ----------------------------------------------------------------

struct TRefusedData {
    const char* name;
    TCurvePoints points;
    TFitRefusalKind kind;
    const char* message;
    TFitGiven given = kDefaultGiven;
};

std::vector<TRefusedData> RefusedData()
{
    TCurvePoints source = DefaultCurve(30);
    for (TCurvePoint& p : source) p.I = -p.I;
    TCurvePoints oneVoltage;
    for (int i = 0; i < 8; ++i) oneVoltage.push_back({0.5, -0.004 + 1e-4 * i});
    TCurvePoints litGap = DefaultCurve(30);
    std::erase_if(litGap, [](const TCurvePoint& p) { return p.V > 0 && p.I < 0; });
    return {
        {"FivePoints", DefaultCurve(5), TFitRefusalKind::TooFewPoints,
         "5 points: the fit of five parameters needs at least 6"},
        {"EveryPointAtOneVoltage", oneVoltage, TFitRefusalKind::SameVoltage,
         "every point has the voltage 0.5 V: a curve needs more than one voltage"},
        {"Flat", Line(0, -0.005), TFitRefusalKind::FlatCurve,
         "the current is the same at every point: a flat curve shows neither diode nor shunt"},
        {"StraightLine", Line(0.01, -0.005), TFitRefusalKind::NoDiodeTurnOn,
         "no diode turn-on: fewer than 3 points rise above the straight line through the short-circuit part of the "
         "curve, so Jo, n and Rs cannot be determined"},
        {"SourceSign", source, TFitRefusalKind::CurrentFalls,
         "the current falls as the voltage rises: currents counted positive out of the cell need --sign source"},
        {"LitCurveWithoutItsGeneratingPart", litGap, TFitRefusalKind::LitWithoutGenerating,
         "no point with V > 0 and I < 0, yet the current at 0 V is -0.004925 A: a lit curve needs its generating part "
         "(a dark one passes through 0 A)"},
        // Jo = Io/S: beyond the double range, or a subnormal whose digits are lost.
        {"SubnormalArea",
         DefaultCurve(30),
         TFitRefusalKind::BeyondDoubleRangeResult,
         "the fitted Jo or its 95 % interval lies beyond the range of a double for the area S = 5e-324 cm^2 and these "
         "points",
         {5e-324, 300, 1}},
        {"AreaNearTheLargestDouble",
         DefaultCurve(30),
         TFitRefusalKind::BeyondDoubleRangeResult,
         "the fitted Jo or its 95 % interval lies beyond the range of a double for the area S = 1e+308 cm^2 and these "
         "points",
         {1e308, 300, 1}},
    };
}

TEST(FitCurve, RefusesDataItCannotFitWithItsReason)
{
    for (const TRefusedData& row : RefusedData()) {
        try {
            FitCurve(row.points, row.given);
            ADD_FAILURE() << row.name << ": fitted";
        } catch (const EFitError& error) {
            EXPECT_EQ(error.Failure(), TFitFailure::BadData) << row.name;
            EXPECT_EQ(error.Refusal().kind, row.kind) << row.name;
            EXPECT_EQ(FitRefusalText(error.Refusal()), row.message) << row.name;
        }
    }
}

// The work limit ends a fit, whatever its data, with NotConverged; the
// limit itself leaves room for ordinary fits many times over.
TEST(FitCurve, EndsAtItsWorkLimitWithNotConverged)
{
    const TCurvePoints points = WithNoise(DefaultCurve(100), 5e-6, 11);
    const TFitResult ordinary = FitCurve(points, kDefaultGiven);
    EXPECT_LT(ordinary.iterations * 5, static_cast<int>(kFitEvaluationsPerPoint));
    // The evaluations it reports are those it took: just enough gives the
    // same fit, one pass over the points less ends at the limit.
    const std::size_t passes = ordinary.evaluations / points.size();
    EXPECT_EQ(ordinary.evaluations, passes * points.size());
    EXPECT_EQ(FitCurve(points, kDefaultGiven, TFitLimits{passes}).parameters.Jo, ordinary.parameters.Jo);
    EXPECT_THROW(FitCurve(points, kDefaultGiven, TFitLimits{passes - 1}), EFitError);
    try {
        FitCurve(points, kDefaultGiven, TFitLimits{3});
        FAIL() << "fitted within 3 evaluations per point";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Failure(), TFitFailure::NotConverged);
        EXPECT_TRUE(error.Refusal().atLimit);
        EXPECT_EQ(error.Refusal().limit, 3u);
        EXPECT_EQ(FitRefusalText(error.Refusal()),
                  "the fit did not converge within its work limit of 3 evaluations of the model per point (" +
                      std::to_string(error.Refusal().count) + " iterations)");
    }
}

// A curve with a few points some 1e81 V away (the fit corpus's
// far-points-drive-ideality-and-io-to-zero) lets the fit's steps drive n and
// Io until a = n·k·T/q and Io underflow to 0, where W0's argument is 0/0.
// The model's current is then not a number, so that the step is refused,
// rather than Boost's domain error ending the program.
TEST(DiodeCurrent, IsNotANumberWhenIoAndTheThermalVoltageHaveUnderflowed)
{
    for (const double Rs : {0.0, 1.90885e-12}) {
        const fitmodel::TDiodeCurrent m = fitmodel::DiodeCurrent(-1.99385e81, 0, -1.73896e65, Rs, 1, 0);
        EXPECT_TRUE(std::isnan(m.I)) << "Rs " << Rs << ": " << m.I;
    }
}

// ---- Taken ------------------------------------------------------------------

double RelativeError(double fitted, double truth) { return std::fabs(fitted - truth) / std::fabs(truth); }

// Points in any order, repeated voltages, a sweep that steps back: every
// point is a residual, so the fit is that of the same points sorted.
TEST(FitCurve, TakesPointsInAnyOrderAndRepeatedVoltages)
{
    const TCurvePoints sorted = WithNoise(DefaultCurve(60), 5e-6, 5);
    TCurvePoints shuffled(sorted.rbegin(), sorted.rend());
    std::rotate(shuffled.begin(), shuffled.begin() + 13, shuffled.end());
    const TFitResult forward = FitCurve(sorted, kDefaultGiven);
    const TFitResult any = FitCurve(shuffled, kDefaultGiven);
    EXPECT_EQ(any.parameters.Jo, forward.parameters.Jo);
    EXPECT_EQ(any.parameters.n, forward.parameters.n);
    EXPECT_EQ(any.rmsResidual, forward.rmsResidual);
    EXPECT_EQ(forward.repeatedVoltages, 0u);

    // Each voltage read twice more, in time order and stepping back: the
    // same parameters as from the first readings alone, to within noise.
    TCurvePoints tracer;
    fittest::TGaussian noise(9);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        for (int repeat = 0; repeat < 3; ++repeat) tracer.push_back({sorted[i].V, sorted[i].I + 5e-6 * noise()});
        if (i % 10 == 9) tracer.push_back({sorted[i - 1].V, sorted[i - 1].I + 5e-6 * noise()});
    }
    const TFitResult repeated = FitCurve(tracer, kDefaultGiven);
    EXPECT_EQ(repeated.pointCount, tracer.size());
    EXPECT_EQ(repeated.repeatedVoltages, sorted.size());
    EXPECT_LT(RelativeError(repeated.parameters.Rs, kDefaultCell.Rs), 1e-2);
    EXPECT_LT(RelativeError(repeated.parameters.Jph, kDefaultCell.Jph), 1e-3);
    EXPECT_TRUE(std::is_sorted(repeated.points.begin(), repeated.points.end(),
                               [](const TCurvePoint& p, const TCurvePoint& q) { return p.V < q.V; }));
}

// A dark curve: Jph held at 0 and said so; Jo, n, Rs and Rsh come back.
TEST(FitCurve, FitsADarkCurveWithJphFixedAtZero)
{
    const TCellParameters truth{1, 1e-10, 0, 2, 5000, 1.6, 300};
    const TCurvePoints points = WithNoise(fittest::ContinuousCurve(truth, 0.75, 80), 1e-7, 3);
    const TFitResult r = FitCurve(points, {truth.S, truth.T, 1});
    const TEstimate& jph = EstimateOf(r, TFitted::Jph);
    EXPECT_TRUE(jph.fixed);
    EXPECT_EQ(jph.value, 0);
    EXPECT_EQ(r.parameters.Jph, 0);
    EXPECT_LT(RelativeError(r.parameters.Jo, truth.Jo), 0.1);
    EXPECT_LT(RelativeError(r.parameters.n, truth.n), 0.01);
    EXPECT_LT(RelativeError(r.parameters.Rs, truth.Rs), 0.05);
    EXPECT_LT(RelativeError(r.parameters.Rsh, truth.Rsh), 0.05);
    ASSERT_FALSE(r.warnings.empty());
    EXPECT_EQ(r.warnings.front(), TFitWarning{.kind = TFitWarningKind::DarkCurve});
    EXPECT_EQ(FitWarningText(r.warnings.front()),
              "no point with V > 0 and I < 0: a dark curve, fitted with Jph fixed at 0");
}

// ---- Warnings, as data --------------------------------------------------------

// Flat at short circuit: with Rsh = 1e9 the shunt carries 6e-10 A at most,
// far below noise of 5e-6 A, so Rsh is open upwards: named, with a lower
// bound that the true value respects.
TEST(FitCurve, NamesRshOpenWhenTheCurveIsFlatAtShortCircuit)
{
    const TCellParameters truth{0.5, 1e-13, 0.01, 10, 1e9, 1, 300};
    const TFitResult r = FitCurve(WithNoise(fittest::ContinuousCurve(truth, 0.72, 100), 5e-6, 7), kDefaultGiven);
    const TEstimate& rsh = EstimateOf(r, TFitted::Rsh);
    EXPECT_FALSE(rsh.determined);
    EXPECT_TRUE(std::isinf(rsh.high));
    EXPECT_LT(rsh.low, truth.Rsh);
    EXPECT_GT(rsh.low, 1e4);
    ASSERT_FALSE(r.warnings.empty());
    const TFitWarning& open = r.warnings.front();
    EXPECT_EQ(open.kind, TFitWarningKind::ReciprocalOpen);
    EXPECT_EQ(open.parameter, TFitted::Rsh);
    EXPECT_EQ(open.low, rsh.low);
    EXPECT_TRUE(
        FitWarningText(open).starts_with("Rsh is not determined by the data (1/Rsh cannot be told from 0): Rsh > "));
    for (const TFitted other : {TFitted::Jo, TFitted::Jph, TFitted::Rs, TFitted::n}) {
        EXPECT_TRUE(EstimateOf(r, other).determined);
    }
}

// A step of 2 mA at 0.3 V (a second, shaded cell in parallel, say): the fit
// ends, but the residuals' long runs call the model into doubt.
TEST(FitCurve, WarnsWhenTheModelCannotFollowAKink)
{
    TCurvePoints points = DefaultCurve(100);
    for (TCurvePoint& p : points) {
        if (p.V > 0.3) p.I += 0.002;
    }
    const TFitResult r = FitCurve(points, kDefaultGiven);
    const auto runs = std::find_if(r.warnings.begin(), r.warnings.end(),
                                   [](const TFitWarning& w) { return w.kind == TFitWarningKind::ResidualRuns; });
    ASSERT_NE(runs, r.warnings.end());
    EXPECT_LT(runs->runs * 4, runs->expectedRuns);
}

// Noise alone gives no such warning, nor does a cell inside the window's range.
TEST(FitCurve, WarnsOfNothingForANoisyCurveOfAnOrdinaryCell)
{
    const TCellParameters truth{1, 1e-9, 0.02, 2, 20000, 1.5, 300};
    const TFitResult r = FitCurve(WithNoise(fittest::ContinuousCurve(truth, 0.72, 100), 2e-5, 3), {1, 300, 1});
    EXPECT_TRUE(r.warnings.empty()) << FitWarningText(r.warnings.front());
}

TEST(FitCurve, WarnsOfAnIdealityTheWindowRefuses)
{
    const TCellParameters truth{0.5, 1e-6, 0.01, 5, 10000, 2.6, 300};
    const TFitResult r = FitCurve(fittest::ContinuousCurve(truth, 1.2, 100), kDefaultGiven);
    EXPECT_NEAR(r.parameters.n, 2.6, 1e-9);
    ASSERT_EQ(r.warnings.size(), 1u);
    const TFitWarning& w = r.warnings.front();
    EXPECT_EQ(w.kind, TFitWarningKind::IdealityOutsideRange);
    EXPECT_EQ(w.value, r.parameters.n);
    EXPECT_EQ(w.low, EstimateOf(r, TFitted::n).low);
    EXPECT_EQ(w.high, EstimateOf(r, TFitted::n).high);
    EXPECT_EQ(FitWarningText(w), "n = " + ShortestNumber(w.value) +
                                     " lies outside 1 to 2, which the window refuses (95 %: " + ShortText(w.low) +
                                     " to " + ShortText(w.high) + ")");
}

} // namespace
