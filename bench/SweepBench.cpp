// Time of one whole sweep with the default cell, the figure a user waits for
// after pressing Run.
#include <benchmark/benchmark.h>

#include "cell/Sweep.h"

namespace {

class TDiscardingListener final : public TSweepListener {
public:
    void OnProgress(int position) override { benchmark::DoNotOptimize(position); }
    void OnPoint(double V, double I) override { benchmark::DoNotOptimize(V + I); }
    void OnVoc(double v) override { benchmark::DoNotOptimize(v); }
    void OnRoc(double v) override { benchmark::DoNotOptimize(v); }
    void OnIsc(double v) override { benchmark::DoNotOptimize(v); }
    void OnRsc(double v) override { benchmark::DoNotOptimize(v); }
    void OnPmax(double v) override { benchmark::DoNotOptimize(v); }
    void OnEfficiency(double v) override { benchmark::DoNotOptimize(v); }
    void OnFillFactor(double v) override { benchmark::DoNotOptimize(v); }
};

void BM_DefaultSweep(benchmark::State& state)
{
    const TCellParameters defaults{0.5, 1e-13, 0.01, 10, 50000, 1, 300};
    TDiscardingListener listener;
    for (auto _ : state) RunSweep(defaults, listener);
    state.SetLabel("S=0.5 Jo=1e-13 Jph=0.01 Rs=10 Rsh=50000 n=1 T=300");
}
BENCHMARK(BM_DefaultSweep)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
