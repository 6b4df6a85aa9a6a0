#include "cell/search/StepWalk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "cell/search/SolverConstants.h"

namespace {

// The doubles from I up to limit lie on one grid of spacing u, and a sum I + s
// whose exact value lies in [I, limit] rounds to a point of that grid. For
// I > 0 that is I's binade with its upper power of two; for I < 0 the binade of
// magnitudes (2^e, 2^(e+1)] up to −2^e. None is given for |I| < 2^-1021, which
// one 1e-8 A step leaves at once.
struct TGrid {
    bool exists;
    double u;     // spacing [A]
    double limit; // last current on the grid [A]
};

// 2^k for −1074 <= k <= 1023, from its bits.
double PowerOfTwo(int k)
{
    if (k >= -1022) return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
    return std::bit_cast<double>(std::uint64_t{1} << (k + 1074)); // subnormal
}

TGrid GridAbove(double I)
{
    const double magnitude = std::fabs(I);
    if (!(magnitude >= 0x1p-1021) || !std::isfinite(magnitude)) return {false, 0, 0};
    // A normal double: its exponent and whether it is a power of two, from its bits.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
    int e = static_cast<int>(bits >> 52) - 1023;
    if (I > 0) return {true, PowerOfTwo(e - 52), PowerOfTwo(e + 1)};
    if ((bits & ((std::uint64_t{1} << 52) - 1)) == 0) --e; // −2^e has the finer spacing above it
    return {true, PowerOfTwo(e - 52), -PowerOfTwo(e)};
}

} // namespace

TStepWalk::TStepWalk(double Istart)
{
    constexpr double step = solver::kCurrentStep;
    constexpr double bound = solver::kUpperBound;

    double I = Istart;
    std::uint64_t j = 0;
    while (I < bound) {
        const double next = I + step;
        if (next == I) { // the step is below half a spacing: the walk ends here
            Append(j++, I, 0);
            break;
        }

        // On one grid, I + step rounds to I + m·u with the same m at every
        // point, except when step/u is a half-integer: the tie then goes to
        // the even multiple of u, which every later point of the grid keeps
        // after the first. A run therefore starts at a grid point whose step
        // stays on the grid, and, in the tie case, which is an even multiple.
        const TGrid grid = GridAbove(I);
        bool regular = false;
        double h = 0;
        if (grid.exists && grid.limit - I >= step) { // exact: both on the grid
            h = next - I;                            // exact: both on the grid
            const bool tie = std::fabs(step - h) == grid.u / 2;
            regular = !tie || std::fmod(I, 2 * grid.u) == 0;
        }
        if (!regular) {
            Append(j++, I, 0);
            I = next;
            continue;
        }

        // Element k = I + k·h stays exact while it is on the grid; it keeps the
        // increment while its own step stays on the grid, and it is visited
        // while below the bound. The count is estimated, then made exact.
        const auto keeps = [&](std::uint64_t k) {
            const double offset = static_cast<double>(k) * h;
            if (!(offset <= grid.limit - I)) return false;
            const double y = I + offset;
            return grid.limit - y >= step && y < bound;
        };
        const double estimate = std::floor(std::min((grid.limit - I - step) / h, (bound - I) / h));
        std::uint64_t count = static_cast<std::uint64_t>(std::clamp(estimate, 1.0, 0x1p62));
        while (count > 1 && !keeps(count - 1)) --count;
        while (keeps(count)) ++count;

        Append(j, I, h);
        j += count;
        I += static_cast<double>(count) * h; // the last element's step, still on the grid
    }
    length_ = j;
}

void TStepWalk::Append(std::uint64_t firstIndex, double first, double increment)
{
    if (runCount_ == kCapacity) throw std::length_error("step walk: more runs than binades allow");
    runs_[runCount_++] = TRun{firstIndex, first, increment};
}

std::size_t TStepWalk::RunOf(std::uint64_t j) const
{
    const auto holds = [&](std::size_t i) {
        return runs_[i].firstIndex <= j && (i + 1 == runCount_ || j < runs_[i + 1].firstIndex);
    };
    if (holds(recent_)) return recent_;
    if (recent_ + 1 < runCount_ && holds(recent_ + 1)) return ++recent_;
    const TRun* const begin = runs_.data();
    const TRun* const next = std::upper_bound(begin, begin + runCount_, j,
                                              [](std::uint64_t i, const TRun& run) { return i < run.firstIndex; });
    return recent_ = static_cast<std::size_t>(next - begin) - 1;
}

std::size_t TStepWalk::LastRunBelow(double I) const
{
    // The runs' first currents rise along the walk.
    const auto isLastBelow = [&](std::size_t i) {
        return runs_[i].first < I && (i + 1 == runCount_ || !(runs_[i + 1].first < I));
    };
    if (isLastBelow(recent_)) return recent_;
    if (recent_ + 1 < runCount_ && isLastBelow(recent_ + 1)) return ++recent_;
    const TRun* const begin = runs_.data();
    const TRun* const next =
        std::lower_bound(begin, begin + runCount_, I, [](const TRun& run, double value) { return run.first < value; });
    if (next == begin) return runCount_;
    return recent_ = static_cast<std::size_t>(next - begin) - 1;
}

std::uint64_t TStepWalk::CountOf(std::size_t i) const
{
    return (i + 1 < runCount_ ? runs_[i + 1].firstIndex : length_) - runs_[i].firstIndex;
}

double TStepWalk::At(std::uint64_t j) const
{
    const TRun& run = runs_[RunOf(j)];
    const std::uint64_t k = j - run.firstIndex;
    // k = 0 returns the stored bits, a signed zero included.
    return k == 0 ? run.first : run.first + static_cast<double>(k) * run.increment;
}

std::uint64_t TStepWalk::FirstAtOrAbove(double I) const
{
    // The answer lies in the last run starting below I, or is the first
    // element of the next; with no such run it is 0, or none for NaN.
    const std::size_t i = LastRunBelow(I);
    if (i == runCount_) return std::isnan(I) ? length_ : 0;
    const TRun& run = runs_[i];
    const std::uint64_t count = CountOf(i);
    // Element k (k >= 1) is first + k·increment exactly; the quotient's
    // estimate is within an element or two of the answer and then made exact.
    const auto below = [&](std::uint64_t k) { return run.first + static_cast<double>(k) * run.increment < I; };
    std::uint64_t k = 1;
    if (run.increment > 0) {
        const double estimate = std::ceil((I - run.first) / run.increment);
        k = static_cast<std::uint64_t>(std::clamp(estimate, 1.0, static_cast<double>(count)));
    }
    while (k > 1 && !below(k - 1)) --k;
    while (k < count && below(k)) ++k;
    return run.firstIndex + k;
}
