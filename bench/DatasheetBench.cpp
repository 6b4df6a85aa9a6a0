// Time of the cell parameters from datasheets.
//  - BM_DatasheetTable/jobs: lumetta-fit --datasheets on 1,000 rows, the 78
//    CEC library modules of tests/fit/datasheets/cec-sample.csv over and
//    over (each with its temperature coefficients; a quarter of the rows are
//    refused, as a library's are), from the rows read to the csv written,
//    on 1 and 2 threads. The claim: under a second for 1,000 rows.
//  - BM_SolveDatasheet/kind: one 60-cell module solved from its
//    temperature coefficients (0), its n (1) or its Rsh (2), the exact
//    model's check of the four conditions included.
#include <benchmark/benchmark.h>

#include <streambuf>
#include <vector>

#include "fit/Datasheet.h"
#include "fit/DatasheetTable.h"
#include "report/DatasheetBatch.h"

namespace {

// An output that takes everything and keeps nothing.
class TDiscard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::vector<TDatasheetRow> ThousandRows()
{
    const std::vector<TDatasheetRow> sample = ReadDatasheetFile(LUMETTA_DATASHEETS_DIR "/cec-sample.csv");
    std::vector<TDatasheetRow> rows;
    for (std::size_t i = 0; rows.size() < 1000; ++i) rows.push_back(sample[i % sample.size()]);
    return rows;
}

void BM_DatasheetTable(benchmark::State& state)
{
    const std::vector<TDatasheetRow> rows = ThousandRows();
    TDiscard discard;
    std::ostream out(&discard), progress(&discard);
    TDatasheetBatchOptions options;
    options.format = TOutputFormat::Csv;
    options.jobs = static_cast<unsigned>(state.range(0));
    std::size_t refused = 0;
    for (auto _ : state) {
        const TDatasheetBatchOutcome outcome = WriteDatasheetTable(rows, options, out, progress);
        refused = outcome.refusedRows;
        benchmark::DoNotOptimize(refused);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * rows.size()));
    state.counters["refused"] = static_cast<double>(refused);
    state.SetLabel("1000 CEC rows, csv");
}
BENCHMARK(BM_DatasheetTable)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SolveDatasheet(benchmark::State& state)
{
    TDatasheet d{8.81, 38.3, 8.06, 30.2, 60, 278, kDatasheetTemperature, TIdealityDatum{1.2}};
    switch (state.range(0)) {
    case 0: d.datum = TTemperatureCoefficients{-0.13635, 0.006167}; break;
    case 1: d.datum = TIdealityDatum{1.2}; break;
    default: d.datum = TShuntDatum{300}; break;
    }
    for (auto _ : state) {
        const TDatasheetOutcome outcome = SolveDatasheet(d);
        benchmark::DoNotOptimize(outcome.index());
    }
}
BENCHMARK(BM_SolveDatasheet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
