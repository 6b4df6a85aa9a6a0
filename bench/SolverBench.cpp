// The operating-point search side by side with the literal fixed-step walk:
// time per whole sweep and residual evaluations (one exp each) per sweep and
// per voltage. The sweeps: the reference cells, a 4 cm^2 cell and a wafer
// cell (whose literal sweep takes about a minute, so the search runs alone),
// then the sweep fuzz corpus's slowest seeds, where rounding dominates the
// residual: the cell whose Run reaches the work limit (the search runs alone
// and stops there), x so near 0 that exp is exactly 1 (the literal walk would
// take 5e11 steps per voltage), and three whose literal sweeps take 8 to
// 25 s, once each. Then single searches where x is near 0 and Jo·S huge, up
// to the 1e9-step walk from −10 A at 0.5 V (16 s literal, once). Every
// literal run checks that the search returns the same currents. A full run
// takes about two minutes.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "cell/Solver.h"
#include "cell/WorkLimit.h"
#include "cell/search/LiteralWalk.h"
#include "tests/support/CellTable.h"
#include "tests/support/SweepDriver.h"

namespace {

std::vector<TSweepStep> LiteralSweep(const TCellParameters& p, std::uint64_t& evaluations)
{
    return SweepWith(p, [&](double V, double start) { return SolveOperatingPointLiteral(V, start, p, &evaluations); });
}

// The sweep's searches, or nothing when they reach the work limit, which
// then counts as the evaluations made.
std::optional<std::vector<TSweepStep>> SearchSweepWithinTheLimit(const TCellParameters& p, std::uint64_t& evaluations)
{
    try {
        return SearchSweep(p, evaluations);
    } catch (const EWorkLimitExceeded&) {
        evaluations += kWorkLimit;
        return std::nullopt;
    }
}

bool SameBits(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() &&
           (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

bool SameCurrents(const std::vector<TSweepStep>& a, const std::vector<TSweepStep>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameBits(a[i].I, b[i].I)) return false;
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
    const std::optional<std::vector<TSweepStep>> searched = SearchSweepWithinTheLimit(p, ignored);
    if (!searched || !SameCurrents(steps, *searched)) state.SkipWithError("the search differs from the literal walk");
}

void BM_SearchSweep(benchmark::State& state, TCellParameters p)
{
    std::uint64_t evaluations = 0;
    std::optional<std::vector<TSweepStep>> steps;
    for (auto _ : state) benchmark::DoNotOptimize(steps = SearchSweepWithinTheLimit(p, evaluations));
    ReportEvaluations(state, evaluations, 180);
    if (!steps) state.SetLabel("stopped at the work limit");
}

#define LUMETTA_SIDE_BY_SIDE(cell)                                                                                     \
    BENCHMARK_CAPTURE(BM_LiteralSweep, cell, cell.p)->Unit(benchmark::kMillisecond);                                   \
    BENCHMARK_CAPTURE(BM_SearchSweep, cell, cell.p)->Unit(benchmark::kMillisecond)

// The literal sweep once: it takes seconds.
#define LUMETTA_SIDE_BY_SIDE_ONCE(cell)                                                                                \
    BENCHMARK_CAPTURE(BM_LiteralSweep, cell, cell.p)->Unit(benchmark::kMillisecond)->Iterations(1);                    \
    BENCHMARK_CAPTURE(BM_SearchSweep, cell, cell.p)->Unit(benchmark::kMillisecond)

constexpr TNamedCell Defaults = kReferenceCells[0];
constexpr TNamedCell RsZero = kReferenceCells[1];
constexpr TNamedCell RshHuge = kReferenceCells[2];
constexpr TNamedCell N2T350 = kReferenceCells[3];
constexpr TNamedCell Jph002Rs50 = kReferenceCells[4];
constexpr TNamedCell FourSquareCentimetres = kFourSquareCentimetres;
constexpr TNamedCell Wafer = kWafer;
constexpr TNamedCell WorkLimit = {"WorkLimit", kWorkLimitCell.p};
constexpr TNamedCell ExpExactlyOne = kExpExactlyOne;
constexpr TNamedCell HugeDiodeNearZeroExponent = kNoiseDominatedCells[0];
constexpr TNamedCell HugeDiodeTinyShunt = kNoiseDominatedCells[1];
constexpr TNamedCell NegativeHugeDiodeHugeSeries = kNoiseDominatedCells[2];
constexpr TNamedCell HugeSeriesResistance = kHugeSeriesResistance;

LUMETTA_SIDE_BY_SIDE(Defaults);
LUMETTA_SIDE_BY_SIDE(RsZero);
LUMETTA_SIDE_BY_SIDE(RshHuge);
LUMETTA_SIDE_BY_SIDE(N2T350);
LUMETTA_SIDE_BY_SIDE(Jph002Rs50);
LUMETTA_SIDE_BY_SIDE_ONCE(FourSquareCentimetres);
BENCHMARK_CAPTURE(BM_SearchSweep, Wafer, Wafer.p)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchSweep, WorkLimit, WorkLimit.p)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchSweep, ExpExactlyOne, ExpExactlyOne.p)->Unit(benchmark::kMillisecond);
LUMETTA_SIDE_BY_SIDE_ONCE(HugeDiodeNearZeroExponent);
LUMETTA_SIDE_BY_SIDE_ONCE(HugeDiodeTinyShunt);
LUMETTA_SIDE_BY_SIDE_ONCE(NegativeHugeDiodeHugeSeries);
LUMETTA_SIDE_BY_SIDE_ONCE(HugeSeriesResistance);

// One search at V from Istart.
struct TSingleSearch {
    TCellParameters p;
    double V;      // [V]
    double Istart; // [A]
};

void BM_LiteralSearch(benchmark::State& state, TSingleSearch s)
{
    std::uint64_t evaluations = 0;
    std::optional<double> I;
    for (auto _ : state) benchmark::DoNotOptimize(I = SolveOperatingPointLiteral(s.V, s.Istart, s.p, &evaluations));
    state.counters["evals/search"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
    if (!SameBits(I, SolveOperatingPoint(s.V, s.Istart, s.p)))
        state.SkipWithError("the search differs from the literal walk");
}

void BM_Search(benchmark::State& state, TSingleSearch s)
{
    std::uint64_t evaluations = 0;
    for (auto _ : state) benchmark::DoNotOptimize(CountedSearch(s.V, s.Istart, s.p, evaluations));
    state.counters["evals/search"] = static_cast<double>(evaluations) / static_cast<double>(state.iterations());
}

// 300,000 steps below the bound, x near 0: a huge Jo·S, where the gap of
// exp(x) − 1 around 0 lets the search pass over, and a moderate one.
const TSingleSearch HugeDiodeNearZeroExponentSearch{HugeDiodeNearZeroExponent.p, 0.5, 0.01 - 300'000 * 1e-8};
const TSingleSearch ModerateDiodeNearZeroExponent{{0.5, 2e12, 0.01, 10, 1000, 1, 3e18}, 0.5, 0.01 - 300'000 * 1e-8};
// Jo·S = 1e14 A with x about 1e-8, from −10 A to the root near 0 that this
// Jph puts there: exp's budget times Jo·S spans some 1e7 steps, walked.
const TSingleSearch HugeDiodeChangingExponent{{1, 1e14, 1000024.9744127195, 1e-8, 1e10, 1, 5.8e11}, 0.5, -10};

BENCHMARK_CAPTURE(BM_LiteralSearch, HugeDiodeNearZeroExponent, HugeDiodeNearZeroExponentSearch)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, HugeDiodeNearZeroExponent, HugeDiodeNearZeroExponentSearch)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiteralSearch, ModerateDiodeNearZeroExponent, ModerateDiodeNearZeroExponent)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, ModerateDiodeNearZeroExponent, ModerateDiodeNearZeroExponent)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LiteralSearch, HugeDiodeChangingExponent, HugeDiodeChangingExponent)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Search, HugeDiodeChangingExponent, HugeDiodeChangingExponent)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
