#pragma once

#include <ostream>
#include <span>
#include <string_view>

// Exit statuses of lumetta-sweep.
enum class TExitStatus {
    Success = 0,
    InputError = 2,          // a text that is not a number, beyond the double range, or breaking a rule
    FloatingPointFault = 3,  // invalid operation, division by zero or overflow during the sweep
    WorkLimit = 4,           // the sweep reached its limit of residual evaluations and stopped
    Usage = 64,              // a wrong option
    OutputError = 74,        // the output could not be written
};

// The whole program for the arguments after its name. On success the output
// goes to `out` in one piece; on any error `out` receives nothing and `err`
// one message. Messages of the core and of the number conversion are written
// exactly, UTF-8, followed by a newline, without the period the window's
// exception box appends. Returns the exit status as an int.
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
