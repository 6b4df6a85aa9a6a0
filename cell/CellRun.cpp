/*
 * Turns a broken rule, a floating-point fault or the work limit into a returned TCellFailure, so
 * callers need no handlers for these.
 */
#include "cell/CellRun.h"

#include "cell/FloatingPointFault.h"
#include "cell/WorkLimit.h"

std::optional<TCellFailure> RunCell(const TCellParameters& p, TSweepListener& listener,
                                    const std::function<void()>& beforeSweep)
{
    if (std::optional<std::string> message = ValidateParameters(p)) {
        return TCellFailure{TCellFailureKind::Invalid, std::move(*message)};
    }
    // An empty std::function would throw when called; outside the try, the hook's own exceptions
    // reach the caller.
    if (beforeSweep) beforeSweep();
    try {
        RunSweep(p, listener);
    } catch (const EFloatingPointFault& error) {
        return TCellFailure{TCellFailureKind::Fault, error.what()};
    } catch (const EWorkLimitExceeded& error) {
        return TCellFailure{TCellFailureKind::WorkLimit, error.what()};
    }
    return std::nullopt;
}
