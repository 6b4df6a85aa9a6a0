/*
 * Runs the command line on the process's arguments and standard streams, and exits with the status
 * RunCli returns.
 */
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/RunCli.h"

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    TCliContext context;
    // True only when stderr is a terminal and stdout is not, as when the report is redirected.
    context.progressTerminal = isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0;
    context.cores = std::thread::hardware_concurrency();
    return RunCli(args, std::cout, std::cerr, context);
}
