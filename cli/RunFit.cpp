/*
 * Fits a cell to a measured current-voltage curve and reports it, and also assembles the help text
 * that the datasheet mode shares. RunFit goes through fixed stages: parse the arguments, check S
 * and T, read the points, settle the currents' sign and units, fit, check the fit, write. Each
 * stage returns its own status on failure, and the report is kept in a string until the end, so
 * nothing of it reaches `out` before the fit has succeeded. Refusals from the reader and from the
 * fit both end in Refused.
 */
#include "cli/RunFit.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"
#include "cli/DatasheetCommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/FitCommandLine.h"
#include "cli/ProgramOutput.h"
#include "fit/CurveFit.h"
#include "fit/CurveReading.h"
#include "fit/FitCheck.h"
#include "fit/FitError.h"
#include "numbertext/NumberText.h"
#include "report/FitDiagnosticText.h"
#include "report/FitReport.h"

namespace {

constexpr std::string_view kProgram = "lumetta-fit";

// The help is cut into pieces wherever a number from the code belongs. This one follows the
// datasheet synopsis directly, so that synopsis must end in a newline, and its seven leading
// blanks line up with "usage: ". It stops after "at more than" because FitHelpText continues with
// the reader's limits.
constexpr std::string_view kHelp = R"(       lumetta-fit --help | --version

Fits the single-diode cell of the Lumetta window to a measured I-V curve:
finds Jo, Jph, Rs, Rsh and n, for the given area and temperature, that bring
the curve's current closest to the measured currents (least squares), with
their standard errors and 95 % intervals. Then prints the fitted cell's Voc,
Isc, Pmax and FF, solved exactly for any size, next to the same figures read
from the data as measurement practice reads them (a note says why a figure
the points do not reach is missing).

FILE holds one point per line, voltage [V] and current [A]. One header line
and blank lines are skipped, and so is the figure part of
`lumetta-sweep --points --format csv`, whose output can be read as it is.
"-" reads standard input.

Columns and decimal marks, one rule whatever the locale (the window's
too): a line is split at semicolons when it holds one, otherwise at tabs
when it holds one, otherwise at commas, unless it also holds blanks and
every comma stands between two digits ("0,5 -0,003"), otherwise at blanks.
Numbers use "." as the decimal mark, or "," in a line that commas do not
split ("0,5;-0,003", or with a tab): a spreadsheet's export from a comma
locale is read as it is. One file uses one decimal mark, and a file of
decimal commas has no line split at commas. A line that commas split into
three or four whole numbers ("0,5,0,003") is refused as ambiguous.

A header of two columns may name the units in brackets, after a slash or
alone ("V (mV),I [mA]", "U/V I/uA"): kV, V, mV or uV (µV) for the voltage;
kA, A, mA, uA (µA), nA or pA for the current, or one of them per cm^2 or
m^2 for a current density ("J [mA/cm^2]"), which is multiplied by S. The
numbers are read in those units; any other unit is refused by its name.

The reader stops, with an error, at more than
)";

// The newline right after the opening bracket is part of the text: it ends the line of limits. The
// piece stops at "default " without a newline so that the default area lands on the same line.
constexpr std::string_view kHelpAfterLimits = R"(
(a CR before the line's end counts).

The points may come in any order, and a voltage may come more than once (a
tracer at constant speed, a sweep that steps back): every point counts in
the least squares, the figures read from the data take the mean current at
each voltage, and the text output says how many voltages repeat. A curve
with no point where V > 0 and I < 0 is dark: it is fitted with Jph fixed
at 0, the usual way to read Jo and n.

Options ("--S 0.5" is the same as "--S=0.5"; the last of repeated options wins):
  --S=AREA        cell area [cm^2], > 0; default )";

// Begins by ending the area's line and stops where the default temperature is inserted.
constexpr std::string_view kHelpAfterArea = R"(
  --T=TEMPERATURE temperature [K], > 0; default )";

// Stops after "1 to " for the largest number of cells, kMostCells.
constexpr std::string_view kHelpAfterTemperature = R"(
  --cells=N       cells in series, for a module's curve, 1 to )";

// Carries on the --cells line from its semicolon and runs to the work limit in the entry for
// status 5. The statuses listed here are plain text, so a change to TExitStatus or to the refusals
// has to be repeated by hand.
constexpr std::string_view kHelpAfterCells = R"(;
                  default 1. The fit divides the voltage among the cells
                  and gives one cell's values, as the window takes them (Rs
                  and Rsh per cell), then the module's Rs and Rsh. Both
                  columns of figures are the module's.
  --sign=auto     the default, as the window reads: currents positive into
                  the cell (it generates where V > 0 and I < 0), unless the
                  current falls as the voltage rises; then they count
                  positive out of the cell and are negated, which the report
                  says
  --sign=load     currents positive into the cell, whatever the curve's shape
  --sign=source   currents positive out of the cell, as most rigs write them
  --format=F      text (default), csv or json
  --help          print this help and exit
  --version       print the version and exit

The text output gives each parameter as it can be typed into the window,
then its standard error and 95 % interval. A parameter that the data do not
determine (Rsh when the curve is flat at short circuit, for example) is named
in a warning and given as a bound instead: at least (Rsh) or at most (Jo, n)
the printed value at 95 %. Warnings also name an n outside 1 to 2, which the
window refuses, residuals that keep one sign over long stretches (a curve
the model does not describe) and a dark curve. In json each of "Jo", "Jph",
"Rs", "Rsh" and "n" under "parameters" holds "value" (17 significant
digits), "stderr" and "ci95"; an undetermined one also "determined": false
and "bound", and Jph of a dark curve "fixed": true. "given" holds S, T and
"cells", "module" the module's "Rs" and "Rsh" in the same form,
"repeated voltages" how many voltages have more than one point, and
"currents" the "sign rule", whether it "negated" the currents, and the
"density unit" they were read in (null for currents).

Nothing is written to standard output unless the fit succeeds; warnings and
errors go to standard error. Exit statuses:
  0   success (warnings may have been written)
  2   bad data: S or T not a number or refused (the window's message); a
      file that cannot be read, a directory, input that is not text (UTF-16
      is named), a line, line count or point count beyond the limits above;
      a field that is not a finite number (with its line); a unit in the
      header that is not known; commas that may be decimal marks, or two
      decimal marks in one file; fewer than 6 points, or every point at one
      voltage; with --sign=load, a current that falls as the voltage rises;
      a lit curve with no point where V > 0 and I < 0; a curve without diode
      turn-on (flat, or a straight line); parameters the data cannot tell
      apart; points, S or T so far from any cell's that the model's
      currents or the fitted values lie beyond the range of a double
  5   the fit did not converge: it reached its work limit of )";

// Completes the sentence begun before the work limit. The datasheet mode's help is appended after
// its last newline.
constexpr std::string_view kHelpAfterWorkLimit = R"( evaluations
      of the model per point, or no step lowered the sum of squares
  64  a wrong option
  74  the output could not be written
)";

} // namespace

// Has external linkage, between two unnamed namespaces, because the datasheet mode passes it to
// its own command line handling as well.
std::string FitHelpText()
{
    // The limits and defaults come from the constants the code itself uses, so the help follows
    // when they change. The order of the pieces matters, since each ends in the middle of a
    // sentence that the next value completes. The string_views are wrapped in std::string because
    // operator+ does not join the two types in C++20.
    return std::string(FitUsageLine()) + '\n' + std::string(DatasheetSynopsis()) + std::string(kHelp) +
           std::to_string(kCurvePointLimit) + " points, " + std::to_string(kCurveLineLimit) +
           " lines or a line of more than " + std::to_string(kCurveLineBytes) + " bytes" +
           std::string(kHelpAfterLimits) + std::string(kDefaultParameterTexts[kAreaField]) +
           std::string(kHelpAfterArea) + std::string(kDefaultParameterTexts[kTemperatureField]) +
           std::string(kHelpAfterTemperature) + std::to_string(kMostCells) + std::string(kHelpAfterCells) +
           std::to_string(kFitEvaluationsPerPoint) + std::string(kHelpAfterWorkLimit) + DatasheetHelpText();
}

namespace {

TCurveRead ReadPoints(const TFitCommandLine& line, std::istream& in)
{
    // Only a name of exactly "-" selects the stream; everything else is opened as a file. Either
    // way a failure comes back inside the result, not as an EFitError for RunFit to catch.
    return line.file == "-" ? ReadCurveStream(in) : ReadCurveFile(line.file);
}

// Writes the one error line and picks the status. NotConverged gets a status of its own, so a
// script can tell a fit that gave up from bad data; every other kind counts as an input error.
int Refused(std::ostream& err, const TFitRefusal& refusal)
{
    err << kProgram << ": " << FitRefusalText(refusal) << '\n';
    return StatusCode(refusal.kind == TFitRefusalKind::NotConverged ? TExitStatus::NotConverged
                                                                    : TExitStatus::InputError);
}

} // namespace

int RunFit(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
           const TFitLimits& limits)
{
    const std::variant<TFitCommandLine, TExitStatus> parsed =
        CommandLineOrEnd(ParseFitCommandLine(args), out, err, kProgram, FitUsageLine(), FitHelpText);
    // Holds a status when the command line already ended the run, so no input is read in that
    // case.
    if (const auto* ended = std::get_if<TExitStatus>(&parsed)) return StatusCode(*ended);
    const TFitCommandLine& line = std::get<TFitCommandLine>(parsed);

    // S and T as the window reads them, refused by its rules; the other
    // fields hold values that every rule accepts.
    TCellParameters given{0, 0, 0, 0, 1, 1, 0};
    // S and T are still 0 until this conversion fills them, so the rules below must not be asked
    // earlier.
    if (const std::optional<TExitStatus> refused = ConvertOrReport(err, [&] {
            given.S = ParseNumber(line.areaText, ".");
            given.T = ParseNumber(line.temperatureText, ".");
        })) {
        return StatusCode(*refused);
    }
    // Done before the input is opened: a bad S or T is reported without waiting for standard
    // input. The message is the window's, written without the program's name.
    if (const std::optional<std::string> message = ValidateParameters(given)) {
        err << *message << '\n';
        return StatusCode(TExitStatus::InputError);
    }

    // Not const, because the points are moved out of it into the fit further down.
    TCurveRead read = ReadPoints(line, in);
    if (!read) return Refused(err, read.Error());
    // Has to come after S has been checked, since the area turns a current density into a current:
    // 30 mA/cm^2 on 0.5 cm^2 is 15 mA. It also has to come before the fit, which takes the points
    // away.
    const TCurveReading reading = TakeCurrents(*read, line.sign, given.S);

    // Declared outside the try block so that writing it happens after the fit's errors have been
    // dealt with.
    std::string report;
    try {
        // read->points must not be used after this call. What is still needed about how the
        // currents were read is kept in `reading`.
        TFitResult result = FitCurve(std::move(read->points), {given.S, given.T, line.cells}, limits);
        // FitCurve is not told how the currents were read, so this is filled in here, before the
        // check and the report receive the result.
        result.reading = reading;
        // Runs before the warnings are printed: a refusal thrown by the fit or by this check then
        // leaves its message as the only line on `err`.
        const TFitCheck check = CheckFit(result);
        for (const TFitWarning& warning : result.warnings) {
            err << kProgram << ": warning: " << FitWarningText(warning) << '\n';
        }
        // Only formats into memory. A refusal thrown up to this point still finds `out` untouched.
        report = FormatFitReport(result, check, line.format);
    } catch (const EFitError& error) {
        // Takes the same path as a refusal by the reader, so both give the same form of message
        // and choice of status.
        return Refused(err, error.Refusal());
    }
    // The single place where the report is written; its status tells whether that worked.
    return StatusCode(WriteOutput(out, err, kProgram, report));
}
