/*
 * Hands the arguments to the datasheet mode or to the curve fit and returns its status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include <thread>

#include <unistd.h>

#include "cli/DatasheetCommandLine.h"
#include "cli/RunDatasheet.h"
#include "cli/RunFit.h"

int main(int argc, char** argv)
{
    // With argc 0 the range is empty; otherwise the program name is skipped. The views point into
    // argv.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (IsDatasheetInvocation(args)) {
        TDatasheetContext context;
        context.progressTerminal = isatty(STDERR_FILENO) == 1 && isatty(STDOUT_FILENO) == 0;
        context.cores = std::thread::hardware_concurrency();
        return RunDatasheet(args, std::cin, std::cout, std::cerr, context);
    }
    return RunFit(args, std::cin, std::cout, std::cerr);
}
