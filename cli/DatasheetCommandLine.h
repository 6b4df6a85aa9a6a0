#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/OptionTokenizer.h"
#include "fit/CoefficientUnit.h"
#include "report/OutputFormat.h"

// lumetta-fit's datasheet mode: the cell from one module's datasheet given
// on the command line, or from a csv table of many (--datasheets=FILE).

struct TCoefficientText {
    std::string number; // as typed, before the unit
    TCoefficientUnit unit = TCoefficientUnit::PerKelvin;
};

// What a datasheet invocation asks for. Numbers are kept as typed and
// converted after the whole line has been read, as the window reads its
// fields; a coefficient's unit is read with the line.
struct TDatasheetCommandLine {
    TCommand command = TCommand::Run;
    std::optional<std::string> table; // --datasheets: a path, or "-" for standard input
    std::optional<std::string> Isc, Voc, Imp, Vmp;
    int cells = 1;
    bool cellsGiven = false;
    std::optional<TCoefficientText> betaVoc, alphaIsc;
    std::optional<std::string> n, Rsh;
    std::optional<std::string> S, area;
    std::optional<std::string> T;
    std::optional<std::string> bandGap, bandGapSlope;
    unsigned jobs = 0; // 0: one per core
    TOutputFormat format = TOutputFormat::Text;
};

// Whether the arguments ask for the datasheet mode: they name one of its own
// options (--Isc, --Voc, --Imp, --Vmp, --beta-Voc, --alpha-Isc, --n, --Rsh,
// --datasheets, --area, --Eg, --dEg-dT, --jobs) before any "--".
bool IsDatasheetInvocation(std::span<const std::string_view> args);

// Reads a datasheet invocation in the style of the curve fit's (the last of
// repeated options wins; --help and --version end the reading). Usage
// errors: an operand (no FILE is read), --sign, a coefficient without its
// unit, one module's values missing or given with --datasheets, no fifth
// datum or more than one, and options that belong to the other form.
std::variant<TDatasheetCommandLine, TUsageError> ParseDatasheetCommandLine(std::span<const std::string_view> args);

// The two synopsis lines of the mode, each with its newline.
std::string_view DatasheetSynopsis();

// The mode's part of lumetta-fit --help, ending with a newline.
std::string DatasheetHelpText();
