// The least-squares loop takes nothing from the heap: every pass over the
// residuals, every fold of the streamed QR and every trial step works in
// fixed-size storage, so that a fit's heap work does not grow with its
// iterations. A program of its own, since it counts through its own global
// operator new (tests/support/HeapCount.h).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "fit/BoundedLeastSquares.h"
#include "fit/StreamedQr.h"
#include "tests/support/HeapCount.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using lsq::TBound;

// y = x0 + x1·t + x2·exp(x3·t) + x4·sin(5·t), fitted to `truth` at 200 times in
// [0, 2] (more than three blocks of the streamed QR), from a start far off.
struct TLoopRow {
    const char* name;
    lsq::TBounds bounds;
    double truth[lsq::kUnknowns]; // x4 < 0 under a bound puts the minimum on it
    double mostSquares;           // at the minimum: none off the bound, at most the sine's own on it
};

const TLoopRow kLoopRows[] = {
    {"AllFree",
     {TBound::Free, TBound::Free, TBound::Free, TBound::Free, TBound::Free},
     {2, 0.5, 0.3, 1.2, -0.1},
     1e-20},
    {"OneFixedOneOnItsBound",
     {TBound::Free, TBound::Fixed, TBound::Free, TBound::Free, TBound::NonNegative},
     {2, 0, 0.3, 1.2, -0.1},
     0.99},
};

class MinimizeAllocation : public testing::TestWithParam<TLoopRow> {};

TEST_P(MinimizeAllocation, TakesNothingFromTheHeapOverManyIterations)
{
    const TLoopRow& row = GetParam();
    std::vector<double> times, values;
    for (int i = 0; i < 200; ++i) {
        const double t = 0.01 * i;
        const double* x = row.truth;
        times.push_back(t);
        values.push_back(x[0] + x[1] * t + x[2] * std::exp(x[3] * t) + x[4] * std::sin(5 * t));
    }
    const lsq::TEvaluate evaluate = [&](const lsq::TVector& x, TStreamedQr& rows, double& sumSquares) {
        for (std::size_t i = 0; i < times.size(); ++i) {
            const double t = times[i];
            const double e = std::exp(x[3] * t);
            const double s = std::sin(5 * t);
            const double r = x[0] + x[1] * t + x[2] * e + x[4] * s - values[i];
            rows.Add({1, t, e, x[2] * t * e, s}, r);
            sumSquares += r * r;
        }
        return std::isfinite(sumSquares);
    };
    lsq::TSettings settings;
    settings.bounds = row.bounds;
    settings.residuals = times.size();
    settings.residualNoise = 1e-15; // the values' rounding, so that an exact fit ends
    lsq::TWorkBudget budget(1000 * times.size());
    lsq::TVector start;
    start << 0, 0, 1, 0.2, 0.5;
    if (row.bounds[1] == TBound::Fixed) start[1] = 0;

    lsq::TMinimum minimum;
    std::size_t allocations = 0;
    {
        const THeapCount counting;
        minimum = lsq::Minimize(evaluate, start, settings, budget);
        allocations = counting.Allocations();
    }
    ASSERT_TRUE(minimum.converged);
    EXPECT_GE(minimum.iterations, 5); // the loop really ran
    EXPECT_EQ(allocations, 0u) << "over " << minimum.iterations << " iterations";
    EXPECT_LT(minimum.sumSquares, row.mostSquares);
    if (row.bounds[4] == TBound::NonNegative) {
        EXPECT_EQ(minimum.x[4], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, MinimizeAllocation, testing::ValuesIn(kLoopRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
