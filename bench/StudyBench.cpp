// Cells per second of a parameter study through the whole path that
// lumetta-sweep takes after its options (reading the texts, running,
// formatting and ordering the rows), on one thread and on two, with the
// voluntary context switches it makes per cell (the whole process's, from
// getrusage) and the CPU time per cell of the calling thread, which takes
// and writes the rows in order while the workers run the cells. Three
// studies:
// - 10,000 ordinary cells: Rs 0 … 50 Ω in 100 steps times Rsh 1e3 … 1e6 Ω in
//   100 logarithmic steps, every other parameter at the window's default;
// - 100,000 cells like the default one: Rs 9 … 11 Ω;
// - 400 slow cells, about 40 times an ordinary one: a huge diode behind a
//   tiny shunt whose search takes some 7,000 residual evaluations a Run
//   (S 0.5 … 0.6 cm^2).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <variant>

#include <sys/resource.h>

#include "numbertext/ParameterText.h"
#include "report/StudyWriter.h"
#include "study/ParameterStudy.h"

namespace {

long VoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// CPU time of the calling thread alone [s]: the part of a study that does
// not spread over the threads (taking and writing the rows in order).
double CallingThreadSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// `texts` as lumetta-sweep's options give them, in csv.
void RunStudyBenchmark(benchmark::State& state, const TParameterTexts& texts)
{
    TStudyOptions options;
    options.format = TOutputFormat::Csv;
    options.jobs = static_cast<unsigned>(state.range(0));
    std::size_t cells = 0;
    const long switchesBefore = VoluntarySwitches();
    const double callerBefore = CallingThreadSeconds();
    for (auto _ : state) {
        const auto study = TParameterStudy::Read(texts);
        std::ostringstream out, progress;
        const TStudyOutcome outcome = WriteStudy(std::get<TParameterStudy>(study), options, out, progress);
        if (outcome.failedCells != 0 || outcome.outputProblem) state.SkipWithError("a cell or the output failed");
        cells = outcome.cells;
        benchmark::DoNotOptimize(out.str().size());
    }
    const auto done = static_cast<double>(state.iterations() * cells);
    state.SetItemsProcessed(static_cast<int64_t>(done));
    state.counters["vcsw/cell"] = static_cast<double>(VoluntarySwitches() - switchesBefore) / done;
    state.counters["caller-us/cell"] = (CallingThreadSeconds() - callerBefore) * 1e6 / done;
    state.SetLabel("cells/s is items_per_second");
}

void BM_Study10000Cells(benchmark::State& state)
{
    TParameterTexts texts = DefaultParameterTexts();
    texts[3] = "0:50:100";       // Rs
    texts[4] = "1e3:1e6:100log"; // Rsh
    RunStudyBenchmark(state, texts);
}

void BM_Study100000DefaultLikeCells(benchmark::State& state)
{
    TParameterTexts texts = DefaultParameterTexts();
    texts[3] = "9:11:100000"; // Rs
    RunStudyBenchmark(state, texts);
}

void BM_Study400SlowCells(benchmark::State& state)
{
    const TParameterTexts texts = {"0.5:0.6:400", "1e300", "3.74e-318", "1800", "5e-214", "1", "1e44"};
    RunStudyBenchmark(state, texts);
}

// Real time gives the cells per second; the CPU column is the whole
// process's, so that a busy machine's share shows.
void OnOneAndTwoThreads(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->ArgName("jobs")->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Study10000Cells)->Apply(OnOneAndTwoThreads);
BENCHMARK(BM_Study100000DefaultLikeCells)->Apply(OnOneAndTwoThreads);
BENCHMARK(BM_Study400SlowCells)->Apply(OnOneAndTwoThreads);

} // namespace

BENCHMARK_MAIN();
