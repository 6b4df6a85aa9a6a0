#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cell/Solver.h"
#include "tests/cell/search/SolverCase.h"
#include "tests/support/CellTable.h"
#include "tests/support/SweepDriver.h"

namespace {

constexpr long double kTolerance = 5e-8L;
constexpr long double kStep = 1e-8L;
// Room for the double residual's rounding next to the long double one [A].
constexpr long double kRounding = 1e-12L;

// The root of the single-diode equation by bisection in long double; the
// residual grows with I when S·Jo >= 0 and Rs >= 0.
long double Root(const TCellParameters& p, long double V)
{
    long double lo = -std::fabs((long double)p.S * p.Jph) - 1;
    long double hi = 1;
    while (diode::Residual(p, V, hi) <= 0) hi *= 2;
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        (diode::Residual(p, V, mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

const TNamedCell kCells[] = {
    kReferenceCells[0],
    kReferenceCells[1],
    kReferenceCells[2],
    kReferenceCells[3],
    kReferenceCells[4],
    kFourSquareCentimetres,
    kWafer,
    {"LowShunt", {0.5, 1e-13, 0.01, 10, 20, 1, 300}},
    {"LeakyDiode", {1, 1e-9, 0.03, 1, 5000, 2, 330}},
    {"NoLight", {0.5, 1e-13, 0, 5, 50000, 1.3, 280}},
    {"SmallCellNoSeriesResistance", {0.01, 1e-12, 0.02, 0, 1e7, 1, 300}},
};

class SolvedCurrents : public ::testing::TestWithParam<TNamedCell> {};

TEST_P(SolvedCurrents, LieInTheToleranceBandOfTheIndependentRoot)
{
    const TCellParameters& p = GetParam().p;
    const std::vector<TSweepStep> steps =
        SweepWith(p, [&](double V, double start) { return SolveOperatingPoint(V, start, p); });
    int solved = 0;
    for (const TSweepStep& step : steps) {
        const long double root = Root(p, step.V);
        if (!step.I) {
            // Nothing is missed: the root is beyond the bound or behind the
            // start, or the curve there is so steep that one step crosses
            // the whole band.
            const bool steep = diode::Slope(p, step.V, root) > 9.9L;
            EXPECT_TRUE(root > 0.01L - kTolerance || root < step.Istart || steep)
                << GetParam().name << " V=" << step.V << " root=" << (double)root;
            continue;
        }
        ++solved;
        const long double I = *step.I;
        EXPECT_LE(std::fabs(I - root), kTolerance) << GetParam().name << " V=" << step.V;
        EXPECT_LE(std::fabs(diode::Residual(p, step.V, I)), kTolerance + kRounding) << " V=" << step.V;
        if (I > step.Istart) {
            // The step before was still below the band: the first hit is returned.
            EXPECT_LT(diode::Residual(p, step.V, I - kStep), -kTolerance + kRounding) << " V=" << step.V;
        }
    }
    EXPECT_GT(solved, 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, SolvedCurrents, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
