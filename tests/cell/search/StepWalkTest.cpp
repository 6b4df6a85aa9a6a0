#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cell/search/StepWalk.h"

namespace {

constexpr double kStep = 1e-8;
constexpr double kBound = 0.01;

// Compares the first `steps` currents (or all, when the walk ends sooner) with
// the repeated addition itself, bit for bit, and the length when it ends.
void ExpectSameAsRepeatedAddition(double start, std::uint64_t steps)
{
    const TStepWalk walk(start);
    double I = start;
    std::uint64_t j = 0;
    bool ended = false;
    for (; j < steps; ++j) {
        if (!(I < kBound)) {
            ended = true;
            break;
        }
        ASSERT_LT(j, walk.Length()) << std::hexfloat << start;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(walk.At(j)), std::bit_cast<std::uint64_t>(I))
            << std::hexfloat << "start " << start << " step " << j << ": " << walk.At(j) << " vs " << I;
        const double next = I + kStep;
        if (next == I) {
            ++j;
            ended = true;
            break;
        }
        I = next;
    }
    if (ended) {
        EXPECT_EQ(walk.Length(), j) << std::hexfloat << start;
    }
}

struct TStartRow {
    const char* name;
    std::vector<double> starts;
    std::uint64_t steps;
};

// Starts a few spacings and a few steps either side of ±2^k, so that the
// walk crosses a change of spacing within its first steps.
std::vector<double> AroundPowersOfTwo(int kFrom, int kTo, double sign)
{
    std::vector<double> starts;
    for (int k = kFrom; k <= kTo; ++k) {
        const double edge = sign * std::ldexp(1.0, k);
        for (int ulps = -3; ulps <= 3; ++ulps) {
            double s = edge;
            for (int i = 0; i < std::abs(ulps); ++i) s = std::nextafter(s, ulps < 0 ? -INFINITY : INFINITY);
            starts.push_back(s);
            starts.push_back(s - 3 * kStep);
            starts.push_back(s - 7.5 * kStep);
        }
    }
    return starts;
}

class StepWalkStarts : public ::testing::TestWithParam<TStartRow> {};

TEST_P(StepWalkStarts, EveryCurrentIsTheRepeatedAdditionsBits)
{
    for (const double start : GetParam().starts) ExpectSameAsRepeatedAddition(start, GetParam().steps);
}

const TStartRow kStartRows[] = {
    {"PositivePowersOfTwo", AroundPowersOfTwo(-30, -7, 1), 4000},
    {"NegativePowersOfTwo", AroundPowersOfTwo(-30, 27, -1), 4000},
    // 1e-8/2^-77 is a half-integer: on this binade the step is a tie, and the
    // increment settles after one step from an odd multiple of the spacing.
    {"TieBinade",
     {0x1p-25, 0x1p-25 + 0x1p-77, 0x1p-25 + 3 * 0x1p-77, -0x1p-24 + 0x1p-77, -0x1p-24 + 0x1p-78, -0x1.8p-25 + 0x1p-77},
     20},
    {"ThroughZero", {-1e-300, -0.0, 0.0, 4.9e-324, -kStep, -kStep + 0x1p-80, -1.5 * kStep, 1e-300}, 4000},
    {"UpToTheBound", {0.0098, 0.01 - 3 * kStep, std::nextafter(0.01, 0.0), 0.0078125 - 2e-7}, 100000},
    {"WholeWalkFromBelowZero", {-0.0051, -0.02}, 5'000'000},
    {"BeyondTheStepResolution", {-0x1p27, std::nextafter(-0x1p27, -INFINITY), -5e8, -1e300}, 1000},
};

// The index of the first current at or above a target, against a search of
// the currents the repeated addition gives: at each current, one double
// either side of it, and halfway to the next, and past the walk's end.
TEST_P(StepWalkStarts, FirstAtOrAboveIsTheFirstCurrentNotBelowTheTarget)
{
    for (const double start : GetParam().starts) {
        const TStepWalk walk(start);
        std::vector<double> currents;
        for (double I = start; currents.size() < GetParam().steps && currents.size() < walk.Length(); I += kStep) {
            currents.push_back(I);
        }
        const bool whole = currents.size() == walk.Length();
        const auto expectFirst = [&](double target) {
            if (!whole && !(target <= currents.back())) return;
            const auto first = std::lower_bound(currents.begin(), currents.end(), target) - currents.begin();
            ASSERT_EQ(walk.FirstAtOrAbove(target), static_cast<std::uint64_t>(first))
                << std::hexfloat << "start " << start << " target " << target;
        };
        for (std::size_t j = 0; j < currents.size(); ++j) {
            const double I = currents[j];
            expectFirst(I);
            expectFirst(std::nextafter(I, -INFINITY));
            expectFirst(std::nextafter(I, INFINITY));
            if (j + 1 < currents.size()) expectFirst(I + (currents[j + 1] - I) / 2);
        }
        expectFirst(-INFINITY);
        expectFirst(kBound);
        expectFirst(INFINITY);
        EXPECT_EQ(walk.FirstAtOrAbove(NAN), walk.Length());
    }
}

INSTANTIATE_TEST_SUITE_P(Walk, StepWalkStarts, ::testing::ValuesIn(kStartRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole walk from −2^27 A is some 10^16 steps: check every step next to
// each change of spacing, found by bisection, and the ends.
TEST(StepWalk, LongestWalkStepsCorrectlyAcrossEveryBinade)
{
    const TStepWalk walk(-0x1p27);
    const std::uint64_t n = walk.Length();
    ASSERT_GT(n, std::uint64_t{1} << 53);

    const auto expectStep = [&](std::uint64_t j) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(walk.At(j) + kStep), std::bit_cast<std::uint64_t>(walk.At(j + 1)))
            << "step " << j << std::hexfloat << " at " << walk.At(j);
    };
    const auto firstAtOrAbove = [&](double edge) {
        std::uint64_t lo = 0, hi = n; // At(lo − 1) < edge <= At(hi)
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            if (walk.At(mid) < edge)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };

    std::vector<double> edges{0.0};
    for (int k = -40; k <= 26; ++k) edges.push_back(-std::ldexp(1.0, k));
    for (int k = -40; k <= -7; ++k) edges.push_back(std::ldexp(1.0, k));
    for (const double edge : edges) {
        const std::uint64_t j = firstAtOrAbove(edge);
        for (std::uint64_t i = (j > 4 ? j - 4 : 0); i < j + 4 && i + 1 < n; ++i) expectStep(i);
    }
    for (std::uint64_t i = 0; i < 4; ++i) expectStep(i);
    std::uint64_t state = 0x9e3779b97f4a7c15u; // inside the runs, at spread indices
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        expectStep((state >> 1) % (n - 1));
    }
    EXPECT_LT(walk.At(n - 1), kBound);
    EXPECT_GE(walk.At(n - 1) + kStep, kBound);

    // Finding an index by its current, next to each change of spacing and
    // where one run's estimate is widest (k near 2^52 on the largest binade).
    for (const double edge : edges) {
        const std::uint64_t j = firstAtOrAbove(edge);
        for (std::uint64_t i = (j > 3 ? j - 3 : 0); i < j + 3 && i < n; ++i) {
            const double I = walk.At(i);
            ASSERT_EQ(walk.FirstAtOrAbove(I), i) << std::hexfloat << I;
            ASSERT_EQ(walk.FirstAtOrAbove(std::nextafter(I, INFINITY)), i + 1) << std::hexfloat << I;
        }
    }
    for (int i = 0; i < 2000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const std::uint64_t j = (state >> 1) % n;
        ASSERT_EQ(walk.FirstAtOrAbove(walk.At(j)), j);
    }
}

} // namespace
