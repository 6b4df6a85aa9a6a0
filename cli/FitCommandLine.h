#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/OptionTokenizer.h"
#include "fit/CurveSign.h"
#include "report/OutputFormat.h"

// The most cells in series --cells takes.
inline constexpr int kMostCells = 10000;

// What an invocation of lumetta-fit asks for. S and T are kept as typed and
// converted after the whole line has been read, as the window reads its
// fields.
struct TFitCommandLine {
    TCommand command = TCommand::Run;
    std::string areaText;        // S [cm^2]; the window's default when not given
    std::string temperatureText; // T [K]; the window's default when not given
    int cells = 1;               // in series, 1 ... kMostCells
    TSignRule sign = TSignRule::Auto;
    TOutputFormat format = TOutputFormat::Text;
    std::string file; // a path, or "-" for standard input
};

// Reads the arguments after the program name, left to right, in the style
// of lumetta-sweep: "--S 0.5" or "--S=0.5", the next argument taken as the
// value whatever it looks like; the last of repeated options wins; --help and
// --version end the reading where they stand. Exactly one FILE ("-" is
// standard input); "--" ends the options, so that a file may start with "-".
std::variant<TFitCommandLine, TUsageError> ParseFitCommandLine(std::span<const std::string_view> args);

// The one-line synopsis, without newline.
std::string_view FitUsageLine();
