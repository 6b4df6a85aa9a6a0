// The operating-point search side by side with the literal fixed-step walk:
// time per whole sweep and residual evaluations (one exp each) per sweep and
// per voltage, on the reference cells and a 4 cm^2 cell; the search alone on
// a full-size wafer cell, whose literal sweep takes about a minute. Then
// single searches of a few hundred thousand steps where rounding dominates
// the residual (x near 0): a huge Jo·S, where the gap of exp(x) − 1 around 0
// lets the search pass over, and a moderate one, where it walks.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "cell/search/LiteralWalk.h"
#include "cell/Solver.h"
#include "tests/support/CellTable.h"
#include "tests/support/SweepDriver.h"

namespace {

std::vector<TSweepStep> LiteralSweep(const TCellParameters& p, std::uint64_t& evaluations)
{
    return SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p, &evaluations); });
}

bool SameCurrents(const std::vector<TSweepStep>& a, const std::vector<TSweepStep>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].I.has_value() != b[i].I.has_value()) return false;
        if (a[i].I && std::bit_cast<std::uint64_t>(*a[i].I) != std::bit_cast<std::uint64_t>(*b[i].I)) return false;
    }
    return true;
}

void ReportEvaluations(benchmark::State& state, std::uint64_t evaluations, std::size_t voltages)
{
    const double perSweep = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
    state.counters["evals/sweep"] = perSweep;
    state.counters["evals/voltage"] = perSweep / static_cast<double>(voltages);
}

void BM_LiteralSweep(benchmark::State& state, TCellParameters p)
{
    std::uint64_t evaluations = 0;
    std::vector<TSweepStep> steps;
    for (auto _ : state) benchmark::DoNotOptimize(steps = LiteralSweep(p, evaluations));
    ReportEvaluations(state, evaluations, steps.size());
    std::uint64_t ignored = 0;
    if (!SameCurrents(steps, SearchSweep(p, ignored))) state.SkipWithError("the search differs from the literal walk");
}

void BM_SearchSweep(benchmark::State& state, TCellParameters p)
{
    std::uint64_t evaluations = 0;
    std::vector<TSweepStep> steps;
    for (auto _ : state) benchmark::DoNotOptimize(steps = SearchSweep(p, evaluations));
    ReportEvaluations(state, evaluations, steps.size());
}

#define LUMETTA_SIDE_BY_SIDE(cell)                                                                      \
    BENCHMARK_CAPTURE(BM_LiteralSweep, cell, cell.p)->Unit(benchmark::kMillisecond);                   \
    BENCHMARK_CAPTURE(BM_SearchSweep, cell, cell.p)->Unit(benchmark::kMillisecond)

constexpr TNamedCell Defaults = kReferenceCells[0];
constexpr TNamedCell RsZero = kReferenceCells[1];
constexpr TNamedCell RshHuge = kReferenceCells[2];
constexpr TNamedCell N2T350 = kReferenceCells[3];
constexpr TNamedCell Jph002Rs50 = kReferenceCells[4];
constexpr TNamedCell FourSquareCentimetres = kFourSquareCentimetres;
constexpr TNamedCell Wafer = kWafer;

LUMETTA_SIDE_BY_SIDE(Defaults);
LUMETTA_SIDE_BY_SIDE(RsZero);
LUMETTA_SIDE_BY_SIDE(RshHuge);
LUMETTA_SIDE_BY_SIDE(N2T350);
LUMETTA_SIDE_BY_SIDE(Jph002Rs50);
LUMETTA_SIDE_BY_SIDE(FourSquareCentimetres);
BENCHMARK_CAPTURE(BM_SearchSweep, Wafer, Wafer.p)->Unit(benchmark::kMillisecond);

// One voltage, the walk starting this many steps below the 0.01 A bound.
struct TBoundedSearch {
    TCellParameters p;
    double V;     // [V]
    double steps; // below the bound
};

double StartOf(const TBoundedSearch& s) { return 0.01 - s.steps * 1e-8; }

void BM_LiteralSearch(benchmark::State& state, TBoundedSearch s)
{
    std::uint64_t evaluations = 0;
    std::optional<double> I;
    for (auto _ : state) benchmark::DoNotOptimize(I = SolveOperatingPointLiteral(s.V, StartOf(s), s.p, &evaluations));
    state.counters["evals/search"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
    const std::optional<double> fast = SolveOperatingPoint(s.V, StartOf(s), s.p);
    if (fast.has_value() != I.has_value() || (I && std::bit_cast<std::uint64_t>(*I) != std::bit_cast<std::uint64_t>(*fast)))
        state.SkipWithError("the search differs from the literal walk");
}

void BM_Search(benchmark::State& state, TBoundedSearch s)
{
    std::uint64_t evaluations = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CountedSearch(s.V, StartOf(s), s.p, evaluations));
    state.counters["evals/search"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

const TBoundedSearch HugeDiodeNearZeroExponent{kNoiseDominatedCells[0].p, 0.5, 300'000};
const TBoundedSearch ModerateDiodeNearZeroExponent{{0.5, 2e12, 0.01, 10, 1000, 1, 3e18}, 0.5, 300'000};

BENCHMARK_CAPTURE(BM_LiteralSearch, HugeDiodeNearZeroExponent, HugeDiodeNearZeroExponent)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, HugeDiodeNearZeroExponent, HugeDiodeNearZeroExponent)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiteralSearch, ModerateDiodeNearZeroExponent, ModerateDiodeNearZeroExponent)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, ModerateDiodeNearZeroExponent, ModerateDiodeNearZeroExponent)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
