#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/ExitStatus.h"

// What the program learns from its surroundings rather than its arguments.
struct TCliContext {
    // A study's progress bar is drawn on `err` only when this is true: standard
    // error is a terminal and standard output is not.
    bool progressTerminal = false;
    // The threads a study runs on when --jobs is not given; 0 counts as 1.
    unsigned cores = 1;
    // The progress bar's clock.
    std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
    // Where a study's points wait until its rows are out: a new temporary
    // file, or nullptr when none can be made.
    std::function<std::FILE*()> temporaryFile = [] { return std::tmpfile(); };
};

// The whole program for the arguments after its name. For one cell, on
// success the output goes to `out` in one piece; on any error `out` receives
// nothing and `err` one message. Messages of the core and of the number
// conversion are written exactly, UTF-8, followed by a newline, without the
// period the window's exception box appends. A study streams its rows to
// `out` as they are done. Returns the exit status as an int.
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err,
           const TCliContext& context = {});
