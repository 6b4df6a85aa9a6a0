// Time of one fit of 100 measured points, from reading nothing to the five
// parameters with their covariance: what a user waits for after lumetta-fit.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "fit/CurveFit.h"
#include "tests/support/ReferenceCells.h"

namespace {

// The default cell's continuous curve at 100 voltages from −0.2 V to 0.72 V,
// with a fixed ±0.1 % (of Isc) uniform current noise, as from a bench rig.
std::vector<TCurvePoint> NoisyDefaultCurve()
{
    std::mt19937_64 engine(1);
    std::vector<TCurvePoint> points;
    for (int i = 0; i < 100; ++i) {
        const double V = -0.2 + 0.92 * i / 99;
        const double noise = (static_cast<double>(engine() >> 11) * 0x1p-53 * 2 - 1) * 5e-6;
        points.push_back({V, ModelCurrent(kDefaultCell, V) + noise, i + 1});
    }
    return points;
}

void BM_FitHundredPoints(benchmark::State& state)
{
    const std::vector<TCurvePoint> points = NoisyDefaultCurve();
    for (auto _ : state) {
        const TFitResult result = FitCurve(points, kDefaultCell.S, kDefaultCell.T);
        benchmark::DoNotOptimize(result.parameters.Jo);
    }
    state.SetLabel("default cell, 100 points, 0.1 % noise");
}
BENCHMARK(BM_FitHundredPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
