/*
 * Runs one cell and turns what can stop it into a returned value: the parameter rules are checked
 * before the sweep starts, and the two exceptions named here become failures, while others pass
 * through to the caller.
 */
#include "cli/CellRun.h"

#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "cell/WorkLimit.h"

std::optional<TCellFailure> RunCell(const TCellParameters& p, TSweepRecord& record)
{
    if (std::optional<std::string> message = ValidateParameters(p)) {
        return TCellFailure{TExitStatus::InputError, std::move(*message)};
    }
    try {
        RunSweep(p, record);
    } catch (const EFloatingPointFault& error) {
        return TCellFailure{TExitStatus::FloatingPointFault, error.what()};
    } catch (const EWorkLimitExceeded& error) {
        return TCellFailure{TExitStatus::WorkLimit, error.what()};
    }
    return std::nullopt;
}
