#pragma once

#include <cstdint>

#include "cell/CellParameters.h"
#include "cell/Sweep.h"

// RunSweep with a limit of its own on the residual evaluations, for a caller
// that must bound each sweep more tightly than a Run is bounded (the sweep's
// fuzz target, which runs thousands of sweeps a second). RunSweep is this
// with kWorkLimit; reaching the limit throws EWorkLimitExceeded as there.
void RunSweepWithin(const TCellParameters& p, TSweepListener& listener, std::uint64_t limit);
