#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The currents the fixed-step search visits, I(j+1) = I(j) + 1e-8 rounded to
// a double, for j = 0 … Length()−1, all below the 0.01 A bound; the walk ends
// where the next current reaches the bound or the step no longer changes it.
// The sequence is held as runs in which every step adds the same double
// exactly, so any current of it is found without stepping there.
class TStepWalk {
public:
    // Istart [A] must be finite and below the bound.
    explicit TStepWalk(double Istart);

    // Number of currents visited, at least 1 and below 2^62.
    std::uint64_t Length() const { return length_; }
    // The j-th current visited, bit for bit as the repeated addition gives it;
    // j < Length().
    double At(std::uint64_t j) const;
    // The index of the first current at or above I [A], or Length() when every
    // current lies below it: At(j − 1) < I <= At(j). NaN gives Length().
    std::uint64_t FirstAtOrAbove(double I) const;

private:
    // Elements first + k·increment for k = 0 … up to the next run's firstIndex.
    struct TRun {
        std::uint64_t firstIndex;
        double first;
        double increment;
    };

    // A run per stretch of constant spacing, and a few single currents where
    // the spacing changes. Each binade adds at most four entries (its run, one
    // current settling a tie, at most two within a step of its top), and a
    // walk that moves at all starts at or above −2^27 A and passes at most 76
    // binades on its way to 0.01 A (all its currents but two lie at or beyond
    // 2^-27 A in magnitude), so no start needs more than about 310; the
    // longest walks need about 150.
    static constexpr std::size_t kCapacity = 1024;

    void Append(std::uint64_t firstIndex, double first, double increment);
    // The position in runs_ of the run that holds index j, and of the last
    // run whose first current lies below I (none: runCount_).
    std::size_t RunOf(std::uint64_t j) const;
    std::size_t LastRunBelow(double I) const;
    // Number of currents in runs_[i].
    std::uint64_t CountOf(std::size_t i) const;

    std::array<TRun, kCapacity> runs_;
    std::size_t runCount_ = 0;
    std::uint64_t length_ = 0;
    // The run of the latest look-up: a search's look-ups fall in the same
    // run or the next one far more often than not, which spares the binary
    // search. Only a cache: every answer is the same without it.
    mutable std::size_t recent_ = 0;
};
