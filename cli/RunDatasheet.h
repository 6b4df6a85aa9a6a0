#pragma once

#include <chrono>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

// What lumetta-fit learns from its surroundings for a table of datasheets.
struct TDatasheetContext {
    // The progress bar is drawn on `err` only when this is true: standard
    // error is a terminal and standard output is not.
    bool progressTerminal = false;
    // The threads the rows are solved on when --jobs is not given; 0 counts as 1.
    unsigned cores = 1;
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// lumetta-fit's datasheet mode for the arguments after the program's name
// (cli/DatasheetCommandLine.h); `in` is what --datasheets=- reads. One
// module: on success the report goes to `out` in one piece and each warning
// to `err` as a line; on any error `out` receives nothing and `err` one line.
// A table streams its rows to `out`. Returns the exit status as an int.
int RunDatasheet(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
                 const TDatasheetContext& context = {});
