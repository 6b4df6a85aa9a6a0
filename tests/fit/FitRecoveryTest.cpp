// The fit gives back the cell that made the curve: from the window's stepped
// sweep within what the search's own error allows, from the continuous curve
// to the README's figure, a module's cell from the module's curve, and from
// noisy curves within its intervals, whose widths match the spread of
// repeated fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/Physics.h"
#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/exact/KeyPoints.h"
#include "cell/search/SolverConstants.h"
#include "fit/CurveFit.h"
#include "fit/FitCheck.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/fit/FitUnknowns.h"
#include "tests/fit/ReferenceMinimum.h"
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
    {kReferenceCells[0].name, kReferenceCells[0].p},    {kReferenceCells[1].name, kReferenceCells[1].p},
    {kReferenceCells[2].name, kReferenceCells[2].p},    {kReferenceCells[3].name, kReferenceCells[3].p},
    {kReferenceCells[4].name, kReferenceCells[4].p},    {kFourSquareCentimetres.name, kFourSquareCentimetres.p},
    {"N1p2T320", {2, 1e-12, 0.004, 1, 5000, 1.2, 320}}, {"N1p5", {1, 1e-9, 0.02, 2, 20000, 1.5, 300}},
    {"N2", {0.5, 1e-7, 0.01, 5, 10000, 2, 300}},
};

TFitGiven GivenOf(const TCellParameters& p, int cells = 1) { return {p.S, p.T, cells}; }

TCurvePoints SweepPoints(const TCellParameters& p)
{
    TSweepRecord record;
    RunSweep(p, record);
    TCurvePoints points;
    for (const TSweepRecord::TPoint& point : record.Points()) points.push_back({point.V, point.I});
    return points;
}

using fittest::TUnknowns;
using fittest::UnknownsOf;

double SigmaOf(const TFitResult& r, TFitted parameter) { return fittest::SigmaOf(EstimateOf(r, parameter), parameter); }

fittest::TDiode DiodeOf(const TCellParameters& p)
{
    return {static_cast<long double>(p.S) * p.Jo, static_cast<long double>(p.S) * p.Jph, p.Rs, 1.0L / p.Rsh,
            static_cast<long double>(p.n) * physics::ThermalVoltage(p.T)};
}

std::string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2g", value);
    return text;
}

// How far, to first order, currents each off by at most `delta` [A] can move
// each unknown of a least-squares fit at the voltages of `points`: the sum
// of |J⁺| along its row, times delta. J is the true cell's, in long double,
// from the reference's derivatives, not from the fit.
TUnknowns FirstOrderBound(const TCellParameters& truth, const TCurvePoints& points, double delta)
{
    const fittest::TDiode d = DiodeOf(truth);
    // Columns in ln Jo, Jph, Rs, G, ln n: dI/dJph = S·dI/dIph.
    std::vector<std::array<long double, kFittedCount>> J;
    for (const TCurvePoint& p : points) {
        std::array<long double, 5> g = fittest::ReferenceGradient(d, p.V, fittest::ReferenceCurrent(d, p.V));
        g[1] *= truth.S;
        J.push_back(g);
    }
    // Columns scaled to unit norm, for the conditioning of JᵀJ.
    std::array<long double, kFittedCount> norm{};
    for (const auto& row : J) {
        for (std::size_t k = 0; k < kFittedCount; ++k) norm[k] += row[k] * row[k];
    }
    for (long double& n : norm) n = std::sqrt(n);
    std::vector<std::vector<long double>> JtJ(kFittedCount, std::vector<long double>(kFittedCount, 0));
    for (const auto& row : J) {
        for (std::size_t i = 0; i < kFittedCount; ++i) {
            for (std::size_t j = 0; j < kFittedCount; ++j) JtJ[i][j] += row[i] / norm[i] * row[j] / norm[j];
        }
    }
    std::array<std::vector<long double>, kFittedCount> inverse; // columns of (JᵀJ)⁻¹
    for (std::size_t k = 0; k < kFittedCount; ++k) {
        std::vector<long double> unit(kFittedCount, 0);
        unit[k] = 1;
        EXPECT_TRUE(fittest::reference::Solve(JtJ, unit, inverse[k]));
    }
    TUnknowns bound{};
    for (const auto& row : J) {
        for (std::size_t k = 0; k < kFittedCount; ++k) {
            long double pseudo = 0; // (J⁺)_k for this point
            for (std::size_t j = 0; j < kFittedCount; ++j) pseudo += inverse[j][k] * row[j] / norm[j];
            bound[k] += static_cast<double>(std::fabs(pseudo / norm[k])) * delta;
        }
    }
    return bound;
}

class StepRoundTrip : public testing::TestWithParam<TCellRow> {};

// The walk stops at a current whose residual lies within the search's
// tolerance (5e-8 A); the residual's slope in I is at least 1, so every
// stepped current lies within 5e-8 A of the exact one (docs/step-search.md).
// The fit must land within what such errors can do to each unknown (1.5
// times the first-order bound, for the curvature), and its curve must pass
// as close to the points as the true one.
TEST_P(StepRoundTrip, GivesBackTheCellWithinTheSearchError)
{
    const TCellParameters& truth = GetParam().p;
    const TCurvePoints points = SweepPoints(truth);
    const TFitResult r = FitCurve(points, GivenOf(truth));

    EXPECT_LE(r.maxResidual, solver::kTolerance);
    const TUnknowns bound = FirstOrderBound(truth, points, solver::kTolerance);
    const TUnknowns fitted = UnknownsOf(r.parameters), expected = UnknownsOf(truth);
    for (std::size_t k = 0; k < kFittedCount; ++k) {
        const std::string name(kFittedNames[k]);
        EXPECT_LE(std::fabs(fitted[k] - expected[k]), 1.5 * bound[k]) << name;
        RecordProperty(name + "_error_over_bound", Figure(std::fabs(fitted[k] - expected[k]) / bound[k]));
    }
}

// The check of a stepped sweep's fit: its fit column is the fitted cell's
// exact key points, and its data column, read from the sweep's 0.01 V grid,
// agrees with them to within what that grid allows: Voc by a chord between
// grid points, Pmax by a polynomial through a few of them. Jph002Rs50 carries
// 0.5 V across Rs at short circuit, so that its curve already bends at 0 V,
// where Isc's line assumes it straight. FourSquareCentimetres's sweep ends at
// 0.68 V, short of open circuit, as the window's Run of it does.
TEST_P(StepRoundTrip, ChecksTheFittedCellsExactFiguresAgainstTheData)
{
    const std::string_view cell = GetParam().name;
    const TCellParameters& truth = GetParam().p;
    const TFitResult r = FitCurve(SweepPoints(truth), GivenOf(truth));
    const TFitCheck check = CheckFit(r);
    const TKeyPoints exact = ExactKeyPoints(r.parameters);
    EXPECT_EQ(check.fit.values, (TCheckedValues{exact.Voc, exact.Isc, exact.Pmax, exact.FF}));
    const bool stopsShort = cell == "FourSquareCentimetres";
    EXPECT_EQ(check.data.gaps[0], stopsShort ? std::optional(TFigureGap::NoCurrentSignChange) : std::nullopt);
    EXPECT_EQ(check.data.gaps[3], stopsShort ? std::optional(TFigureGap::MissingFactor) : std::nullopt);
    const double tolerance[] = {1e-3, cell == "Jph002Rs50" ? 2e-3 : 1e-5, 1e-4, 1e-3}; // relative
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const std::string name(LabelOf(kCheckedFigures[i]).name);
        ASSERT_TRUE(check.fit.values[i]) << name;
        if (!check.data.values[i]) continue;
        const double off = std::fabs(*check.data.values[i] / *check.fit.values[i] - 1);
        EXPECT_LE(off, tolerance[i]) << name;
        RecordProperty(name + "_data_over_fit", Figure(off));
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, StepRoundTrip, testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

// The continuous curve, exact to the double's rounding: every parameter back
// to the README's figure, relative (Rs = 0 to 1e-12 Ω). 150 points from
// −0.2 V to a little beyond open circuit. The currents' rounding alone moves
// Jo and Rsh by up to about 1e-13.
constexpr double kExactCurveRecovery = 2e-13;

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

double RelativeError(double fitted, double truth) { return std::fabs(fitted - truth) / std::fabs(truth); }

class ContinuousRoundTrip : public testing::TestWithParam<TContinuousRow> {};

TEST_P(ContinuousRoundTrip, GivesBackEveryParameterToTheReadmesFigure)
{
    const TCellParameters& truth = GetParam().p;
    const TFitResult r = FitCurve(fittest::ContinuousCurve(truth, GetParam().vMax, 150), GivenOf(truth));
    for (const TFitted parameter : kFittedParameters) {
        const std::string name(kFittedNames[FittedIndex(parameter)]);
        const double fitted = FittedValue(r.parameters, parameter);
        const double expected = FittedValue(truth, parameter);
        if (expected == 0) {
            EXPECT_LE(fitted, 1e-12) << name;
        } else {
            EXPECT_LE(RelativeError(fitted, expected), kExactCurveRecovery) << name << " = " << fitted;
        }
        RecordProperty(name + (expected == 0 ? "_absolute_error" : "_relative_error"),
                       Figure(expected == 0 ? fitted : RelativeError(fitted, expected)));
        EXPECT_TRUE(EstimateOf(r, parameter).determined) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ContinuousRoundTrip, testing::ValuesIn(kContinuousCells),
                         [](const auto& info) { return std::string(info.param.name); });

// A module of 36 cells in series, each the N1p5 cell: with --cells=36 the
// fit gives back the cell, and the module's Rs and Rsh are 36 times its own.
TEST(ModuleRoundTrip, GivesBackTheCellOfAThirtySixCellModule)
{
    constexpr int kCells = 36;
    const TCellParameters cell{1, 1e-9, 0.02, 2, 20000, 1.5, 300};
    const TFitResult r = FitCurve(fittest::ContinuousCurve(cell, 0.72, 150, kCells), GivenOf(cell, kCells));
    EXPECT_EQ(r.cells, kCells);
    for (const TFitted parameter : kFittedParameters) {
        EXPECT_LE(RelativeError(FittedValue(r.parameters, parameter), FittedValue(cell, parameter)), 1e-9)
            << kFittedNames[FittedIndex(parameter)];
    }
    EXPECT_EQ(r.moduleRs.value, kCells * r.parameters.Rs);
    EXPECT_EQ(r.moduleRsh.value, kCells * r.parameters.Rsh);
    EXPECT_EQ(r.moduleRsh.stderr, kCells * EstimateOf(r, TFitted::Rsh).stderr);

    // The check gives the module's figures in both columns: the exact
    // model of 36 cells, and the data's, read from points 0.177 V apart.
    const TFitCheck check = CheckFit(r);
    const TKeyPoints module = ExactKeyPoints(r.parameters, kCells);
    EXPECT_EQ(check.fit.values, (TCheckedValues{module.Voc, module.Isc, module.Pmax, module.FF}));
    const double tolerance[] = {1e-4, 1e-7, 1e-4, 2e-4}; // relative
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        ASSERT_TRUE(check.data.values[i] && check.fit.values[i]) << i;
        EXPECT_NEAR(*check.data.values[i] / *check.fit.values[i], 1, tolerance[i]) << i;
    }
}

// 0.1 % of the short-circuit current as Gaussian noise on 100 points, in
// seeded runs: each true value falls inside its 95 % interval in about 95 %
// of them, and each run's reported standard error matches the spread of the
// fitted values over the runs.
class NoisyCurve : public testing::Test {
protected:
    static constexpr int kRuns = 100;

    static void SetUpTestSuite()
    {
        const TCurvePoints clean = fittest::ContinuousCurve(kTruth, 0.7, 100);
        const double sigma = 1e-3 * kTruth.Jph * kTruth.S;
        for (int run = 0; run < kRuns; ++run) {
            fittest::TGaussian noise(static_cast<std::uint64_t>(run) + 1);
            TCurvePoints points = clean;
            for (TCurvePoint& p : points) p.I += sigma * noise();
            runs_.push_back(FitCurve(points, GivenOf(kTruth)));
        }
    }

    static inline const TCellParameters kTruth = kFourSquareCentimetres.p;
    static inline std::vector<TFitResult> runs_;
};

// At least 88 hits per parameter in 100 runs: a count that a true 95 %
// coverage misses with a chance below 0.5 %; the seeds are fixed, so the
// outcome is the same on every run.
TEST_F(NoisyCurve, TrueValuesLieWithinTheIntervalsInMostRuns)
{
    int hits[kFittedCount] = {};
    for (const TFitResult& r : runs_) {
        for (const TFitted parameter : kFittedParameters) {
            const TEstimate& e = EstimateOf(r, parameter);
            const double expected = FittedValue(kTruth, parameter);
            if (e.low <= expected && expected <= e.high) ++hits[FittedIndex(parameter)];
        }
    }
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        RecordProperty(std::string(kFittedNames[i]) + "_coverage",
                       std::to_string(hits[i]) + "/" + std::to_string(kRuns));
        EXPECT_GE(hits[i], 88) << kFittedNames[i] << ": " << hits[i] << " of " << kRuns;
    }
}

// The spread of 100 fits is known to about 7 % (one standard error of a
// standard deviation from 100 values), and each run's own estimate of the
// residual variance from 95 degrees of freedom varies by about 7 % too, so
// that over 100 runs the reported errors span about ±18 %: a factor 1.5
// leaves room for both, and still catches an error off by the factor √2 of
// a variance counted twice or half.
constexpr double kCalibrationFactor = 1.5;

TEST_F(NoisyCurve, ReportedStandardErrorsMatchTheSpreadOfRepeatedFits)
{
    for (const TFitted parameter : kFittedParameters) {
        const std::size_t k = FittedIndex(parameter);
        double mean = 0;
        for (const TFitResult& r : runs_) mean += UnknownsOf(r.parameters)[k] / kRuns;
        double squares = 0;
        for (const TFitResult& r : runs_) squares += std::pow(UnknownsOf(r.parameters)[k] - mean, 2);
        const double spread = std::sqrt(squares / (kRuns - 1));
        double smallest = std::numeric_limits<double>::infinity(), largest = 0;
        for (const TFitResult& r : runs_) {
            smallest = std::min(smallest, SigmaOf(r, parameter));
            largest = std::max(largest, SigmaOf(r, parameter));
        }
        RecordProperty(std::string(kFittedNames[k]) + "_stderr_over_spread",
                       Figure(smallest / spread) + " to " + Figure(largest / spread));
        EXPECT_GE(smallest * kCalibrationFactor, spread) << kFittedNames[k];
        EXPECT_LE(largest, spread * kCalibrationFactor) << kFittedNames[k];
    }
}

} // namespace
