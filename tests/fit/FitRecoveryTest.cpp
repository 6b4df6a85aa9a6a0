// The fit gives back the cell that made the curve: from the window's stepped
// sweep to within what the search's own error allows, from the continuous
// curve to 1e-6, and from noisy curves within its 95 % intervals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/search/SolverConstants.h"
#include "fit/CurveFit.h"
#include "fit/FitCheck.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/support/CellTable.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

struct TCellRow {
    const char* name;
    TCellParameters p;
};

// The reference sweeps, the 4 cm^2 cell, and cells with n between 1 and 2.
const TCellRow kCells[] = {
    {kReferenceCells[0].name, kReferenceCells[0].p},
    {kReferenceCells[1].name, kReferenceCells[1].p},
    {kReferenceCells[2].name, kReferenceCells[2].p},
    {kReferenceCells[3].name, kReferenceCells[3].p},
    {kReferenceCells[4].name, kReferenceCells[4].p},
    {kFourSquareCentimetres.name, kFourSquareCentimetres.p},
    {"N1p2T320", {2, 1e-12, 0.004, 1, 5000, 1.2, 320}},
    {"N1p5", {1, 1e-9, 0.02, 2, 20000, 1.5, 300}},
    {"N2", {0.5, 1e-7, 0.01, 5, 10000, 2, 300}},
};

std::vector<TCurvePoint> SweepPoints(const TCellParameters& p)
{
    TSweepRecord record;
    RunSweep(p, record);
    std::vector<TCurvePoint> points;
    for (const TSweepRecord::TPoint& point : record.Points()) {
        points.push_back({point.V, point.I, static_cast<int>(points.size() + 1)});
    }
    return points;
}

// A fitted parameter in the unknown the fit uses, where errors add up
// linearly: log Jo, Jph, Rs, 1/Rsh, log n. Its standard error there follows
// from the reported one (to first order).
struct TUnknown {
    double fitted;
    double truth;
    double sigma;
};

TUnknown UnknownOf(const TFitResult& r, TFitted parameter, const TCellParameters& truth)
{
    const TEstimate& e = EstimateOf(r, parameter);
    switch (parameter) {
    case TFitted::Jo: return {std::log(e.value), std::log(truth.Jo), e.stderr / e.value};
    case TFitted::Jph: return {e.value, truth.Jph, e.stderr};
    case TFitted::Rs: return {e.value, truth.Rs, e.stderr};
    case TFitted::Rsh: return {1 / e.value, 1 / truth.Rsh, e.stderr / (e.value * e.value)};
    case TFitted::n: return {std::log(e.value), std::log(truth.n), e.stderr / e.value};
    }
    return {};
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", value);
    return text;
}

double RelativeError(double fitted, double truth) { return std::fabs(fitted - truth) / std::fabs(truth); }

double FittedValue(const TCellParameters& p, TFitted parameter)
{
    switch (parameter) {
    case TFitted::Jo: return p.Jo;
    case TFitted::Jph: return p.Jph;
    case TFitted::Rs: return p.Rs;
    case TFitted::Rsh: return p.Rsh;
    case TFitted::n: return p.n;
    }
    return 0;
}

class StepRoundTrip : public testing::TestWithParam<TCellRow> {};

// Every stepped current lies within 5e-8 A of the exact one (the residual's
// band, over a slope of at least 1). To first order a current error δ moves
// an unknown by row_k(J⁺)·δ, at most ||row_k||·||δ|| = (σ_k/s)·√N·5e-8 with s
// the residuals' standard deviation: the whole difference the search's own
// error can make. The fit must land within it (1.5 times, for the
// curvature), and its curve must pass as close to the points as the true one.
TEST_P(StepRoundTrip, GivesBackTheCellWithinTheSearchError)
{
    const TCellParameters& truth = GetParam().p;
    const std::vector<TCurvePoint> points = SweepPoints(truth);
    const TFitResult r = FitCurve(points, truth.S, truth.T);

    EXPECT_LE(r.maxResidual, solver::kTolerance);
    const double N = static_cast<double>(points.size());
    const double s = r.rmsResidual * std::sqrt(N / (N - 5));
    for (const TFitted parameter : kFittedParameters) {
        const std::string name(kFittedNames[static_cast<std::size_t>(parameter)]);
        const TUnknown u = UnknownOf(r, parameter, truth);
        const double allowed = 1.5 * u.sigma / s * std::sqrt(N) * solver::kTolerance;
        EXPECT_LE(std::fabs(u.fitted - u.truth), allowed) << name;
        const double fitted = FittedValue(r.parameters, parameter);
        const double expected = FittedValue(truth, parameter);
        RecordProperty(name + (expected == 0 ? "_absolute_error" : "_relative_error"),
                       Figure(expected == 0 ? fitted : RelativeError(fitted, expected)));
    }
}

// The window's sweep of the fitted cell reports the same figures as the
// data, to within a few units of the window's last digit. n is taken
// into the window's range first: a cell with n = 1 fits to n within a few
// 1e-6 of it, on either side. Jph002Rs50's sweep skips 0.67 V and 0.68 V,
// where its curve is too steep for the search's step, so that the slightest
// change of a parameter moves its Voc by a step: it is left out.
TEST_P(StepRoundTrip, FittedCellSweepsToTheDataFigures)
{
    const TCellParameters& truth = GetParam().p;
    if (std::string_view(GetParam().name) == "Jph002Rs50") GTEST_SKIP() << "Voc on a gap of the search";
    const TFitResult r = FitCurve(SweepPoints(truth), truth.S, truth.T);
    TCellParameters fitted = r.parameters;
    fitted.n = std::clamp(fitted.n, 1.0, 2.0);
    TSweepRecord record;
    RunSweep(fitted, record);
    const TCheckedValues data = FiguresOfPoints(r.points);
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const std::optional<double>& figure = record.Figure(kCheckedFigures[i]);
        ASSERT_EQ(figure.has_value(), data[i].has_value()) << i;
        if (figure) {
            EXPECT_NEAR(*figure, *data[i], 5e-6) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, StepRoundTrip, testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

// The continuous curve, exact to the double's rounding: every parameter back
// to 1e-6 relative. 150 points from −0.2 V to a little beyond open circuit.
struct TContinuousRow {
    const char* name;
    TCellParameters p;
    double vMax; // [V]
};

const TContinuousRow kContinuousCells[] = {
    {"Defaults", kDefaultCell, 0.72},
    {"RsZero", {0.5, 1e-13, 0.01, 0, 50000, 1, 300}, 0.7},
    {"N2T350", {0.5, 1e-13, 0.01, 10, 50000, 2, 350}, 1.6},
    {"Jph002Rs50", {0.5, 1e-13, 0.02, 50, 50000, 1, 300}, 1.0},
    {"FourSquareCentimetres", kFourSquareCentimetres.p, 0.72},
    {"N1p5", {1, 1e-9, 0.02, 2, 20000, 1.5, 300}, 0.72},
    {"N2", {0.5, 1e-7, 0.01, 5, 10000, 2, 300}, 0.72},
};

class ContinuousRoundTrip : public testing::TestWithParam<TContinuousRow> {};

TEST_P(ContinuousRoundTrip, GivesBackEveryParameterToOnePartInAMillion)
{
    const TCellParameters& truth = GetParam().p;
    const TFitResult r = FitCurve(fittest::ContinuousCurve(truth, GetParam().vMax, 150), truth.S, truth.T);
    for (const TFitted parameter : kFittedParameters) {
        const std::string name(kFittedNames[static_cast<std::size_t>(parameter)]);
        const double fitted = FittedValue(r.parameters, parameter);
        const double expected = FittedValue(truth, parameter);
        if (expected == 0) {
            EXPECT_LE(fitted, 1e-9) << name;
        } else {
            EXPECT_LE(RelativeError(fitted, expected), 1e-6) << name << " = " << fitted;
        }
        RecordProperty(name + (expected == 0 ? "_absolute_error" : "_relative_error"),
                       Figure(expected == 0 ? fitted : RelativeError(fitted, expected)));
        EXPECT_TRUE(EstimateOf(r, parameter).determined) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ContinuousRoundTrip, testing::ValuesIn(kContinuousCells),
                         [](const auto& info) { return std::string(info.param.name); });

// 0.1 % of the short-circuit current as Gaussian noise on 100 points: each
// true value should fall inside its 95 % interval in about 95 % of the runs.
// 40 seeded runs; at least 34 hits per parameter (a count that a true 95 %
// coverage misses with a chance below 3 %), and the seeds are fixed, so the
// outcome is the same on every run.
TEST(NoisyCurve, TrueValuesLieWithinTheIntervalsInMostRuns)
{
    constexpr int kRuns = 40;
    const TCellParameters truth = kFourSquareCentimetres.p;
    const std::vector<TCurvePoint> clean = fittest::ContinuousCurve(truth, 0.7, 100);
    const double sigma = 1e-3 * truth.Jph * truth.S;

    int hits[kFittedCount] = {};
    for (int run = 0; run < kRuns; ++run) {
        fittest::TGaussian noise(static_cast<std::uint64_t>(run) + 1);
        std::vector<TCurvePoint> points = clean;
        for (TCurvePoint& p : points) p.I += sigma * noise();
        const TFitResult r = FitCurve(points, truth.S, truth.T);
        for (const TFitted parameter : kFittedParameters) {
            const TEstimate& e = EstimateOf(r, parameter);
            const double expected = FittedValue(truth, parameter);
            if (e.low <= expected && expected <= e.high) ++hits[static_cast<std::size_t>(parameter)];
        }
    }
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        RecordProperty(std::string(kFittedNames[i]) + "_coverage", std::to_string(hits[i]) + "/" + std::to_string(kRuns));
        EXPECT_GE(hits[i], 34) << kFittedNames[i] << ": " << hits[i] << " of " << kRuns;
    }
}

} // namespace
