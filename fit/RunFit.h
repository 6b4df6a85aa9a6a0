#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

// Exit statuses of lumetta-fit.
enum class TFitExitStatus {
    Success = 0,
    BadData = 2,      // S or T not a number or refused, a file that cannot be read, data that cannot be fitted
    NotConverged = 5, // the least-squares solver stopped short of a minimum
    Usage = 64,       // a wrong option
    OutputError = 74, // the output could not be written
};

// The whole program for the arguments after its name; `in` is what "-"
// reads. On success the report goes to `out` in one piece and each warning
// to `err` as a line; on any error `out` receives nothing and `err` one
// message. Returns the exit status as an int.
int RunFit(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);
