// Time of one whole sweep with the default cell, the figure a user waits for
// after pressing Run.
#include <benchmark/benchmark.h>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "tests/support/ReferenceCells.h"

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
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
