// Cells per second of a parameter study through lumetta-sweep's whole path
// (reading, running, formatting and ordering the rows), on one thread and on
// two. 10,000 ordinary cells: Rs 0 … 50 Ω in 100 steps times Rsh 1e3 … 1e6 Ω
// in 100 logarithmic steps, every other parameter at the window's default.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/RunCli.h"

namespace {

constexpr std::size_t kCells = 10'000;

void BM_Study10000Cells(benchmark::State& state)
{
    const std::string jobs = "--jobs=" + std::to_string(state.range(0));
    const std::vector<std::string_view> args{"--Rs=0:50:100", "--Rsh=1e3:1e6:100log", "--format=csv", jobs};
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = RunCli(args, out, err);
        if (status != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCells));
    state.SetLabel("cells/s is items_per_second");
}
// Real time gives the cells per second; the CPU column is the whole
// process's, so that a busy machine's share shows.
BENCHMARK(BM_Study10000Cells)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("jobs")
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
