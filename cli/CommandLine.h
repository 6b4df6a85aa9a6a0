#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/OptionTokenizer.h"
#include "numbertext/ParameterText.h"
#include "report/OutputFormat.h"

// What an invocation of lumetta-sweep asks for. The seven texts are kept as
// typed, in the window's field order S, Jo, Jph, Rs, Rsh, n, T, and
// converted only after the whole command line has been read, so that the
// first text that is not a number is found in the same order as the window
// reads its fields.
struct TCommandLine {
    TCommand command = TCommand::Run;
    TParameterTexts parameterTexts = DefaultParameterTexts();
    bool points = false;
    TOutputFormat format = TOutputFormat::Text;
    unsigned jobs = 0; // threads for a study, 1 … kMaxJobs; 0 for one per core
    // --exact: the exact model of a module of `cells` equal cells in series
    // (1 … kMostSeriesCells) in place of the window's Run, its points at the
    // voltages of `voltagesText` (a list or range as a parameter's) or of the
    // window's sweep. --cells and --voltages are refused without --exact, and
    // --voltages without --points.
    bool exact = false;
    int cells = 1;
    std::optional<std::string> voltagesText;
};

// The most threads --jobs may ask for.
inline constexpr unsigned kMaxJobs = 256;
// The most voltages --voltages may name: a curve of a million points is
// about 50 MB of text, and a study keeps fewer rows of them waiting.
inline constexpr std::size_t kMostExactVoltages = 1'000'000;

// Reads the arguments after the program name, left to right. A value may
// follow its option after "=" or as the next argument, which is then taken
// whatever it looks like ("--Jph -0.01"); the last of repeated options wins.
// --help and --version end the reading where they stand.
std::variant<TCommandLine, TUsageError> ParseCommandLine(std::span<const std::string_view> args);

// The one-line synopsis, without newline.
std::string_view UsageLine();
