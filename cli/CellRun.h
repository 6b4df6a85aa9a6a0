#pragma once

#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "cell/SweepRecord.h"
#include "cli/RunCli.h"

// Why a cell's Run ended early: the status lumetta-sweep exits with for a
// single cell, and the message, exactly as the core gives it.
struct TCellFailure {
    TExitStatus status;
    std::string message;
};

// What the window's Run does after reading its fields: validates `p` and
// sweeps it into `record`. A broken rule, a floating-point fault or the work
// limit ends it with a failure; whatever the sweep reported before stays in
// `record`. Touches nothing but its arguments, so cells may run on any thread.
std::optional<TCellFailure> RunCell(const TCellParameters& p, TSweepRecord& record);
