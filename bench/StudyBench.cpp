// Cells per second of a parameter study through the whole path that
// lumetta-sweep takes after its options (reading the texts, running,
// formatting and ordering the rows), on one thread and on two. 10,000 ordinary cells: Rs 0 … 50 Ω in 100 steps times
// Rsh 1e3 … 1e6 Ω in 100 logarithmic steps, every other parameter at the window's default.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <variant>

#include "numbertext/ParameterText.h"
#include "report/StudyWriter.h"
#include "study/ParameterStudy.h"

namespace {

constexpr std::size_t kCells = 10'000;

void BM_Study10000Cells(benchmark::State& state)
{
    TParameterTexts texts = DefaultParameterTexts();
    texts[3] = "0:50:100";       // Rs
    texts[4] = "1e3:1e6:100log"; // Rsh
    TStudyOptions options;
    options.format = TOutputFormat::Csv;
    options.jobs = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        const auto study = TParameterStudy::Read(texts);
        std::ostringstream out, progress;
        const TStudyOutcome outcome = WriteStudy(std::get<TParameterStudy>(study), options, out, progress);
        if (outcome.failedCells != 0 || outcome.outputProblem) state.SkipWithError("a cell or the output failed");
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
