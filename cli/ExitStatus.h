#pragma once

// Exit statuses of lumetta-sweep and lumetta-fit. Both programs give a
// status the same meaning; 5 means a different partial failure in each.
enum class TExitStatus {
    Success = 0,
    // A text that is not a number, beyond the double range, or breaking a
    // rule; for lumetta-fit also a file that cannot be read or data that
    // cannot be fitted.
    InputError = 2,
    FloatingPointFault = 3, // lumetta-sweep: invalid operation, division by zero or overflow during the sweep
    WorkLimit = 4,          // lumetta-sweep: the sweep reached its limit of residual evaluations and stopped
    CellErrors = 5,         // lumetta-sweep: a study ran, but some of its cells ended with an error
    NotConverged = 5,       // lumetta-fit: the least-squares solver stopped short of a minimum
    Usage = 64,             // a wrong option
    OutputError = 74,       // the output could not be written
};

constexpr int StatusCode(TExitStatus status) { return static_cast<int>(status); }
