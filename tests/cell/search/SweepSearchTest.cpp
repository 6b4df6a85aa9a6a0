#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "cell/search/LiteralWalk.h"
#include "cell/Solver.h"
#include "cell/search/StepSearch.h"
#include "tests/support/CellTable.h"
#include "tests/cell/search/SolverCase.h"
#include "tests/support/SweepDriver.h"

namespace {

TEST(LiteralWalk, DefaultSweepEvaluatesTheResidual3838500Times)
{
    const TCellParameters& p = kReferenceCells[0].p;
    std::uint64_t evaluations = 0;
    SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p, &evaluations); });
    EXPECT_EQ(evaluations, 3'838'500u);
}

class ReferenceSweep : public ::testing::TestWithParam<TNamedCell> {};

TEST_P(ReferenceSweep, EveryVoltageSolvesToTheLiteralWalksCurrent)
{
    const TCellParameters& p = GetParam().p;
    const auto literal = SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p); });
    const auto fast = SweepWith(p, [&](double V, double start) { return SolveOperatingPoint(V, start, p); });
    ASSERT_EQ(fast.size(), 180u);
    ASSERT_EQ(literal.size(), 180u);
    for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i].I.has_value(), literal[i].I.has_value()) << "V=" << fast[i].V;
        if (fast[i].I) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*fast[i].I), std::bit_cast<std::uint64_t>(*literal[i].I))
                << "V=" << fast[i].V;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ReferenceSweep, ::testing::ValuesIn(kReferenceCells),
                         [](const auto& info) { return std::string(info.param.name); });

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
    kReferenceCells[0], kReferenceCells[1], kReferenceCells[2], kReferenceCells[3], kReferenceCells[4],
    kFourSquareCentimetres, kWafer,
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
    const auto steps = SweepWith(p, [&](double V, double start) {
        return CountedSearch(V, start, p, evaluations);
    });
    for (const TSweepStep& step : steps) EXPECT_FALSE(step.I) << "V=" << step.V;
    EXPECT_EQ(evaluations, steps.size());
}

} // namespace
