#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "cell/Sweep.h"

// Why a cell's Run ended early: a broken validation rule (the sweep never
// started), a floating-point fault during the sweep, or the sweep's work limit.
enum class TCellFailureKind { Invalid, Fault, WorkLimit };

struct TCellFailure {
    TCellFailureKind kind;
    std::string message; // UTF-8, exactly as the core gives it, without a final period
};

// What the window's Run does once its fields are read: validates `p`, and
// when every rule holds calls `beforeSweep` (if any) and sweeps `p` into
// `listener`. Whatever the listener received before a fault or the work limit
// stands. Other exceptions (from the listener) pass through. Touches nothing
// but its arguments, so cells may run on any thread.
std::optional<TCellFailure> RunCell(const TCellParameters& p, TSweepListener& listener,
                                    const std::function<void()>& beforeSweep = {});
