#pragma once

#include <cstdint>
#include <exception>

// The most residual evaluations one Run may make, over all its voltages. A
// count, not a time, so that whether a Run finishes never depends on the
// machine. Why this count, and what a Run stopped here costs in time, is
// measured in docs/step-search.md ("The work limit").
inline constexpr std::uint64_t kWorkLimit = 40'000'000;

// A Run that would evaluate more residuals than kWorkLimit ends with this
// exception, so that no input can hold the window for long. Whatever the
// listener received before it stands, as with a floating-point fault.
class EWorkLimitExceeded : public std::exception {
public:
    const char* what() const noexcept override { return "計算量が上限を超えたため中止しました"; }
};
