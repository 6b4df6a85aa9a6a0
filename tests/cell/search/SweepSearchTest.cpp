#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cell/Solver.h"
#include "cell/Sweep.h"
#include "cell/WorkLimit.h"
#include "cell/search/LiteralWalk.h"
#include "cell/search/StepSearch.h"
#include "tests/cell/search/SolverCase.h"
#include "tests/support/CellTable.h"
#include "tests/support/RecordingListener.h"
#include "tests/support/RowName.h"
#include "tests/support/SweepDriver.h"

// The cells, which live in the global namespace, by name in test listings.
using charttest::PrintTo;

namespace {

TEST(LiteralWalk, DefaultSweepEvaluatesTheResidual3838500Times)
{
    const TCellParameters& p = kReferenceCells[0].p;
    std::uint64_t evaluations = 0;
    SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p, &evaluations); });
    EXPECT_EQ(evaluations, 3'838'500u);
}

std::vector<TSweepStep> LiteralSweep(const TCellParameters& p)
{
    return SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p); });
}

// Every voltage of both sweeps solved to the same current, bit for bit, or
// to no current in both.
void ExpectSameCurrents(const std::vector<TSweepStep>& searched, const std::vector<TSweepStep>& literal)
{
    ASSERT_EQ(searched.size(), 180u);
    ASSERT_EQ(literal.size(), 180u);
    for (std::size_t i = 0; i < searched.size(); ++i) {
        ASSERT_EQ(searched[i].I.has_value(), literal[i].I.has_value()) << "V=" << searched[i].V;
        if (searched[i].I) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*searched[i].I), std::bit_cast<std::uint64_t>(*literal[i].I))
                << "V=" << searched[i].V;
        }
    }
}

class ReferenceSweep : public ::testing::TestWithParam<TNamedCell> {};

TEST_P(ReferenceSweep, EveryVoltageSolvesToTheLiteralWalksCurrent)
{
    const TCellParameters& p = GetParam().p;
    ExpectSameCurrents(SweepWith(p, [&](double V, double start) { return SolveOperatingPoint(V, start, p); }),
                       LiteralSweep(p));
}

INSTANTIATE_TEST_SUITE_P(Cells, ReferenceSweep, ::testing::ValuesIn(kReferenceCells),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells whose residual is rounding noise near the roots, and Rs = 1e300 Ω,
// whose residual leaps at I = 0: the whole sweep as RunSweep searches it,
// against the literal walk. Each literal sweep evaluates some 2e8 residuals
// (seconds each; lumetta_solver_bench times them).
class SlowLiteralSweep : public ::testing::TestWithParam<TNamedCell> {};

TEST_P(SlowLiteralSweep, EveryVoltageSolvesToTheLiteralWalksCurrent)
{
    const TCellParameters& p = GetParam().p;
    std::uint64_t evaluations = 0;
    ExpectSameCurrents(SearchSweep(p, evaluations), LiteralSweep(p));
}

INSTANTIATE_TEST_SUITE_P(NoiseDominatedCells, SlowLiteralSweep, ::testing::ValuesIn(kNoiseDominatedCells),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(HugeRs, SlowLiteralSweep, ::testing::Values(kHugeSeriesResistance),
                         [](const auto& info) { return std::string(info.param.name); });

// Whole sweeps of ordinary cells as RunSweep searches them, one search for
// all voltages (each search may start from what the last one evaluated, at
// the voltage before), against the literal walk from the same start: the
// same current or no-solution at every voltage, and never more than 64
// evaluations beyond the literal walk's. Currents up to 0.02 A keep each
// literal sweep to a few million steps.
TEST(SweepSearch, OrdinaryCellsSolveToTheLiteralWalksCurrentsAtEveryVoltage)
{
    std::mt19937_64 rng(7);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const auto logUniform = [&](double lo, double hi) { return std::exp(uniform(std::log(lo), std::log(hi))); };
    int solved = 0, unsolved = 0;
    for (int cell = 0; cell < 12; ++cell) {
        const double S = logUniform(0.1, 2);
        const TCellParameters p{S,
                                logUniform(1e-15, 1e-9),
                                uniform(0, 0.02) / S,
                                cell % 6 == 0 ? 0 : logUniform(1e-2, 50),
                                logUniform(1e2, 1e7),
                                uniform(1, 2),
                                uniform(250, 400)};
        TStepSearch search(p, FirstStart(p));
        double start = FirstStart(p);
        for (double V = -0.2; V < 1.6; V += 0.01) {
            std::uint64_t walked = 0;
            const std::optional<double> literal = SolveOperatingPointLiteral(V, start, p, &walked);
            const std::uint64_t before = search.Evaluations();
            const std::optional<double> found = search.Solve(V);
            ASSERT_EQ(found.has_value(), literal.has_value()) << Describe({p, V, start});
            if (found) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(*found), std::bit_cast<std::uint64_t>(*literal))
                    << Describe({p, V, start});
                start = *found;
            }
            EXPECT_LE(search.Evaluations() - before, walked + 64) << Describe({p, V, start});
            solved += found.has_value();
            unsolved += !found.has_value();
        }
    }
    EXPECT_GT(solved, 500);
    EXPECT_GT(unsolved, 150);
}

class SearchEvaluations : public ::testing::TestWithParam<TNamedCell> {};

// The search's cost is a count of residual evaluations, each one exp.
TEST_P(SearchEvaluations, StayWithinAFewHundredPerVoltage)
{
    const TCellParameters& p = GetParam().p;
    std::uint64_t most = 0;
    SweepWith(p, [&](double V, double start) {
        std::uint64_t evaluations = 0;
        const auto I = CountedSearch(V, start, p, evaluations);
        most = std::max(most, evaluations);
        return I;
    });
    EXPECT_LE(most, 200u);
}

const TNamedCell kCostCells[] = {
    kReferenceCells[0],
    kReferenceCells[1],
    kReferenceCells[2],
    kReferenceCells[3],
    kReferenceCells[4],
    kFourSquareCentimetres,
    kWafer,
};

INSTANTIATE_TEST_SUITE_P(Cells, SearchEvaluations, ::testing::ValuesIn(kCostCells),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(NoiseDominatedCells, SearchEvaluations, ::testing::ValuesIn(kNoiseDominatedCells),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SearchEvaluations, StartBeyondTheStepResolutionEvaluatesOnceAndEnds)
{
    TCellParameters p = kReferenceCells[0].p;
    p.Jph = 1e9; // starts near −5e8 A, where adding 1e-8 A no longer changes I
    std::uint64_t evaluations = 0;
    const auto steps = SweepWith(p, [&](double V, double start) { return CountedSearch(V, start, p, evaluations); });
    for (const TSweepStep& step : steps) EXPECT_FALSE(step.I) << "V=" << step.V;
    EXPECT_EQ(evaluations, steps.size());
}

// One search that walks some 10,000 steps next to its root, where exp's
// budget times Jo·S = 1e11 A spans the band: the limit allows exactly its
// evaluations and no fewer.
TEST(WorkLimit, ASearchMakesExactlyTheLimitsEvaluationsThenThrows)
{
    TCellParameters p{1, 1e11, 0, 1e-8, 1e10, 1, 5.8e11};
    const double V = 0.5;
    p.Jph = diode::JphForRoot(p, V, 0.0);
    const double start = -1e-3;
    TStepSearch unlimited(p, start);
    const std::optional<double> answer = unlimited.Solve(V);
    const std::uint64_t needed = unlimited.Evaluations();
    ASSERT_GT(needed, 1'000u);
    EXPECT_EQ(answer, SolveOperatingPointLiteral(V, start, p));

    TStepSearch enough(p, start, needed);
    EXPECT_EQ(enough.Solve(V), answer);
    TStepSearch short_(p, start, needed - 1);
    EXPECT_THROW(short_.Solve(V), EWorkLimitExceeded);
    EXPECT_EQ(short_.Evaluations(), needed - 1);
}

TEST(WorkLimit, RunSweepEndsWithItAndWhatWasReportedStands)
{
    const TCellParameters& p = kWorkLimitCell.p;
    TRecordingListener l;
    EXPECT_THROW(RunSweep(p, l), EWorkLimitExceeded);
    ASSERT_EQ(l.points.size(), kWorkLimitCell.points.size());
    for (std::size_t i = 0; i < l.points.size(); ++i) {
        EXPECT_NEAR(l.points[i].V, kWorkLimitCell.points[i].V, 1e-9) << i;
        EXPECT_EQ(l.points[i].I, kWorkLimitCell.points[i].I) << i;
    }
    // The first point is 5,700 steps from the first start: the literal walk
    // confirms it.
    EXPECT_EQ(SolveOperatingPointLiteral(l.points[0].V, FirstStart(p), p), l.points[0].I);
    // The limit struck during a search: its progress is the last report.
    EXPECT_EQ(l.progress.back(), kWorkLimitCell.lastProgress);
    EXPECT_EQ(l.events.back().name, "Progress");
    EXPECT_FALSE(l.fillFactor);
}

} // namespace
