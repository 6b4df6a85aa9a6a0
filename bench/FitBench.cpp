// Time of the fit of a measured curve, from the points to the five
// parameters with their covariance: what a user waits for after lumetta-fit.
//  - BM_FitHundredPoints: one fit of 100 noisy points, the ordinary case.
//  - BM_FitPoints/N: N = 10^3, 10^4 (the most a window's user is promised
//    well under a second for), 10^5 and 10^6 points of the same curve, for
//    the growth with N. "peak_MB" is the process's peak resident size after
//    the run (getrusage), which only grows: run one size alone
//    (--benchmark_filter=BM_FitPoints/1000000) for its own peak.
//  - BM_ReadPoints/N: reading N lines of "V,I" text into points.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdint>
#include <random>
#include <string>

#include "fit/CurveFit.h"
#include "numbertext/ReportNumber.h"
#include "tests/support/ReferenceCells.h"

namespace {

// The default cell's continuous curve at `count` voltages from −0.2 V to
// 0.72 V, with a fixed ±0.1 % (of Isc) uniform current noise, as from a
// bench rig.
TCurvePoints NoisyDefaultCurve(std::size_t count)
{
    std::mt19937_64 engine(1);
    TCurvePoints points;
    for (std::size_t i = 0; i < count; ++i) {
        const double V = -0.2 + 0.92 * static_cast<double>(i) / static_cast<double>(count - 1);
        const double noise = (static_cast<double>(engine() >> 11) * 0x1p-53 * 2 - 1) * 5e-6;
        points.push_back({V, ModelCurrent(kDefaultCell, V) + noise});
    }
    return points;
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024; // kB on Linux
}

const TFitGiven kDefaultGiven{kDefaultCell.S, kDefaultCell.T, 1};

void BM_FitHundredPoints(benchmark::State& state)
{
    const TCurvePoints points = NoisyDefaultCurve(100);
    for (auto _ : state) {
        const TFitResult result = FitCurve(points, kDefaultGiven);
        benchmark::DoNotOptimize(result.parameters.Jo);
    }
    state.SetLabel("default cell, 100 points, 0.1 % noise");
}
BENCHMARK(BM_FitHundredPoints)->Unit(benchmark::kMillisecond);

void BM_FitPoints(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const TCurvePoints points = NoisyDefaultCurve(count);
    int iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TCurvePoints copy = points;
        state.ResumeTiming();
        const TFitResult result = FitCurve(std::move(copy), kDefaultGiven);
        iterations = result.iterations;
        benchmark::DoNotOptimize(result.parameters.Jo);
    }
    state.counters["fit_iterations"] = iterations;
    state.counters["ns_per_point"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_FitPoints)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadPoints(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::string text = "V [V],I [A]\n";
    for (const TCurvePoint& p : NoisyDefaultCurve(count))
        text += RoundTripNumber(p.V) + ',' + RoundTripNumber(p.I) + '\n';
    for (auto _ : state) {
        const TCurveRead read = ReadCurveText(text);
        benchmark::DoNotOptimize(read->points.back().I);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["peak_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_ReadPoints)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
