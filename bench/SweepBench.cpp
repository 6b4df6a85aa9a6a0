// Time of one whole Run's sweep: the default cell, the figure a user waits
// for after pressing Run, beside the same Run computed by the literal
// fixed-step walk (3,838,500 residuals), so that one invocation gives both
// times and their ratio; and the cell whose Run stops at the work limit, the
// longest any Run can take.
#include <benchmark/benchmark.h>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/WorkLimit.h"
#include "tests/support/CellTable.h"
#include "tests/support/LiteralRun.h"

namespace {

void BM_DefaultSweep(benchmark::State& state)
{
    for (auto _ : state) {
        TSweepRecord record;
        RunSweep(kDefaultCell, record);
        benchmark::DoNotOptimize(record.Points().data());
    }
    state.SetLabel("S=0.5 Jo=1e-13 Jph=0.01 Rs=10 Rsh=50000 n=1 T=300");
}
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMicrosecond);

// The same Run with every search the literal walk: what BM_DefaultSweep's
// time is measured against.
void BM_DefaultSweepLiteralWalk(benchmark::State& state)
{
    for (auto _ : state) {
        TSweepRecord record;
        LiteralRun(kDefaultCell, record);
        benchmark::DoNotOptimize(record.Points().data());
    }
    state.SetLabel("S=0.5 Jo=1e-13 Jph=0.01 Rs=10 Rsh=50000 n=1 T=300");
}
BENCHMARK(BM_DefaultSweepLiteralWalk)->Unit(benchmark::kMicrosecond);

void BM_WorkLimitSweep(benchmark::State& state)
{
    for (auto _ : state) {
        TSweepRecord record;
        try {
            RunSweep(kWorkLimitCell.p, record);
            state.SkipWithError("the sweep ended before the work limit");
        } catch (const EWorkLimitExceeded&) {
        }
        benchmark::DoNotOptimize(record.Points().data());
    }
    state.counters["evals/sweep"] = static_cast<double>(kWorkLimit);
    state.SetLabel("S=1 Jo=1e14 Jph=1e6 Rs=1e-8 Rsh=1e10 n=1 T=5.8e11");
}
BENCHMARK(BM_WorkLimitSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
