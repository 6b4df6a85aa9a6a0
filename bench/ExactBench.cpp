// Time of the exact solvers (cell/exact/) for a few cells: one set of key
// points (Isc, Voc, the maximum power point, FF, u) and one curve of 1,000
// voltages, from 5 % of Voc below short circuit to 10 % beyond open circuit,
// where the currents near Voc need the double-double residual. Targets:
// key points within 2 µs, a curve within 100 µs.
#include <benchmark/benchmark.h>

#include <limits>
#include <vector>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "tests/support/ReferenceCells.h"

namespace {

struct TBenchCell {
    TCellParameters p;
    int cells;
};

const TBenchCell kDefault{kDefaultCell, 1};
// A 0.76 A silicon cell of 20 cm^2.
const TBenchCell kSilicon{{20, 1.5e-8, 0.038, 0.04, 60, 1.45, 306}, 1};
// A module of 36 cells of 125 cm^2, 4.75 A.
const TBenchCell kModule36{{125, 1e-12, 0.038, 0.005, 100, 1.2, 298.15}, 36};
const TBenchCell kRsZero{{0.5, 1e-13, 0.01, 0, 50000, 1, 300}, 1};
const TBenchCell kRshInfinite{{0.5, 1e-13, 0.01, 10, std::numeric_limits<double>::infinity(), 1, 300}, 1};

void BM_KeyPoints(benchmark::State& state, TBenchCell cell)
{
    for (auto _ : state) {
        const TKeyPoints points = ExactKeyPoints(cell.p, cell.cells);
        benchmark::DoNotOptimize(points);
    }
}

void BM_Curve1000(benchmark::State& state, TBenchCell cell)
{
    const double Voc = *ExactKeyPoints(cell.p, cell.cells).Voc;
    std::vector<double> V(1000);
    for (std::size_t i = 0; i < V.size(); ++i) V[i] = Voc * (-0.05 + 1.15 * static_cast<double>(i) / 999);
    std::vector<double> I(V.size());
    for (auto _ : state) {
        ExactCurve(cell.p, cell.cells, V, I);
        benchmark::DoNotOptimize(I.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(V.size()));
}

#define LUMETTA_EXACT_BENCH(cell)                                                                                      \
    BENCHMARK_CAPTURE(BM_KeyPoints, cell, cell)->Unit(benchmark::kMicrosecond);                                        \
    BENCHMARK_CAPTURE(BM_Curve1000, cell, cell)->Unit(benchmark::kMicrosecond)

LUMETTA_EXACT_BENCH(kDefault);
LUMETTA_EXACT_BENCH(kSilicon);
LUMETTA_EXACT_BENCH(kModule36);
LUMETTA_EXACT_BENCH(kRsZero);
LUMETTA_EXACT_BENCH(kRshInfinite);

} // namespace

BENCHMARK_MAIN();
