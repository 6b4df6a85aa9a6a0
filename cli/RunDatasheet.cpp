/*
 * Solves datasheet figures for one module given by options, or for a table of them, and turns
 * every outcome into an exit status. RunDatasheet parses the arguments, then hands the line to
 * OneModule or Table. Both convert the option texts through DefaultsOf and put the area and
 * temperature through the window's rules before any solving. OneModule solves once and writes one
 * report, while Table reads all its rows first and leaves solving and streaming to
 * WriteDatasheetTable.
 */
#include "cli/RunDatasheet.h"

#include <optional>
#include <string>
#include <variant>

#include "cell/CellParameters.h"
#include "cli/DatasheetCommandLine.h"
#include "cli/ExitStatus.h"
#include "cli/FitCommandLine.h"
#include "cli/ProgramOutput.h"
#include "cli/RunFit.h"
#include "fit/Datasheet.h"
#include "fit/DatasheetError.h"
#include "fit/DatasheetTable.h"
#include "numbertext/NumberText.h"
#include "report/DatasheetBatch.h"
#include "report/DatasheetDiagnosticText.h"
#include "report/DatasheetReport.h"

namespace {

// Starts the warnings and refusals written here; the window's own messages go out without it.
constexpr std::string_view kProgram = "lumetta-fit";

// The mode's synopsis after "usage:", without its last newline.
std::string Usage()
{
    // The synopsis is laid out to follow another usage line in the full help, so its first seven
    // characters are overwritten by the seven of "usage: " and the columns stay aligned.
    std::string usage(DatasheetSynopsis());
    usage.replace(0, std::string_view("usage: ").size(), "usage: ");
    usage.pop_back();
    return usage;
}

std::optional<double> NumberOf(const std::optional<std::string>& text)
{
    // An absent option stays absent rather than becoming 0, so callers can still tell "not given"
    // from a number.
    return text ? std::optional<double>(ParseNumber(*text, ".")) : std::nullopt;
}

// A coefficient as the model takes it, per kelvin of `of` (Voc or Isc)
// where it was given in %/K.
double CoefficientOf(const TCoefficientText& c, double of)
{
    // For a c of -0.3 %/K and an `of` of 40 V the result is -0.12 V/K.
    return CoefficientPerKelvin(ParseNumber(c.number, "."), c.unit, of);
}

// The numbers both forms share: the areas, T and the band gap's law.
TDatasheetDefaults DefaultsOf(const TDatasheetCommandLine& line)
{
    TDatasheetDefaults d;
    // S and area stay optional because either may be missing here; T and the band gap's two
    // numbers fall back to constants.
    d.S = NumberOf(line.S);
    d.area = NumberOf(line.area);
    d.T = NumberOf(line.T).value_or(kDatasheetTemperature);
    d.bandGap = NumberOf(line.bandGap).value_or(kSiliconBandGap);
    d.bandGapSlope = NumberOf(line.bandGapSlope).value_or(kSiliconBandGapSlope);
    return d;
}

// S and T as the window's rules take them, the other fields holding values
// that every rule accepts; the window's message otherwise.
std::optional<std::string> WindowRefusal(double S, double T) { return ValidateParameters({S, 0, 0, 0, 1, 1, T}); }

TExitStatus OneModule(const TDatasheetCommandLine& line, std::ostream& out, std::ostream& err)
{
    TDatasheet d;
    TDatasheetDefaults defaults;
    // The conversions run inside ConvertOrReport, which yields a status when one fails; d and
    // defaults may then be half filled and are dropped by the return.
    if (const std::optional<TExitStatus> refused = ConvertOrReport(err, [&] {
            defaults = DefaultsOf(line);
            // Isc and Voc must be converted before the coefficients below, which are scaled by
            // them. The four figures are dereferenced unchecked, so the parsed line has to hold
            // them in this mode.
            d.Isc = ParseNumber(*line.Isc, ".");
            d.Voc = ParseNumber(*line.Voc, ".");
            d.Imp = ParseNumber(*line.Imp, ".");
            d.Vmp = ParseNumber(*line.Vmp, ".");
            if (line.betaVoc) {
                // alphaIsc is read on the strength of betaVoc alone: the two come as a pair.
                d.datum =
                    TTemperatureCoefficients{CoefficientOf(*line.betaVoc, d.Voc), CoefficientOf(*line.alphaIsc, d.Isc),
                                             defaults.bandGap, defaults.bandGapSlope};
            } else if (line.n) {
                d.datum = TIdealityDatum{ParseNumber(*line.n, ".")};
            } else {
                // Reached when neither betaVoc nor n is given, which leaves Rsh as the datum that
                // must be present.
                d.datum = TShuntDatum{ParseNumber(*line.Rsh, ".")};
            }
        })) {
        return *refused;
    }
    d.cells = line.cells;
    d.T = defaults.T;
    // Needs d.cells, set just above, along with whichever of S and area was given.
    d.S = CellAreaOf(defaults.S, defaults.area, d.cells);
    if (const std::optional<std::string> message = WindowRefusal(d.S, d.T)) {
        err << *message << '\n';
        return TExitStatus::InputError;
    }
    const TDatasheetOutcome outcome = SolveDatasheet(d);
    if (const auto* refusal = std::get_if<TDatasheetRefusal>(&outcome)) {
        err << kProgram << ": " << DatasheetRefusalText(*refusal) << '\n';
        return TExitStatus::InputError;
    }
    const TDatasheetSolution& solution = std::get<TDatasheetSolution>(outcome);
    // Warnings are written before the report, so they appear even if writing the output then
    // fails.
    for (const std::string& warning : DatasheetWarnings(solution)) err << kProgram << ": warning: " << warning << '\n';
    return WriteOutput(out, err, kProgram, FormatDatasheetReport(d, solution, line.format));
}

TExitStatus Table(const TDatasheetCommandLine& line, std::istream& in, std::ostream& out, std::ostream& err,
                  const TDatasheetContext& context)
{
    TDatasheetDefaults defaults;
    if (const std::optional<TExitStatus> refused = ConvertOrReport(err, [&] { defaults = DefaultsOf(line); })) {
        return *refused;
    }
    // Options that give S or T are checked as the window checks them; a
    // row's own are the solver's to refuse.
    if (const std::optional<std::string> message =
            WindowRefusal(defaults.S.value_or(defaults.area ? *defaults.area : 1), defaults.T)) {
        // S is the value checked when it is given, otherwise area; with neither, the check sees 1
        // and T is what is really tested.
        err << *message << '\n';
        return TExitStatus::InputError;
    }
    std::vector<TDatasheetRow> rows;
    try {
        // All rows are read before the first is written, so an unreadable table leaves `out`
        // untouched.
        rows = *line.table == "-" ? ReadDatasheetStream(in, defaults) : ReadDatasheetFile(*line.table, defaults);
    } catch (const EDatasheetError& error) {
        err << kProgram << ": " << DatasheetRefusalText(error.Refusal()) << '\n';
        return TExitStatus::InputError;
    }
    TDatasheetBatchOptions options;
    options.format = line.format;
    // A jobs of 0 means the option was not given: with 8 cores that makes 8 threads, with cores 0
    // it makes 1.
    options.jobs = line.jobs != 0 ? line.jobs : (context.cores != 0 ? context.cores : 1);
    options.progressTerminal = context.progressTerminal;
    options.now = context.now;
    const TDatasheetBatchOutcome outcome = WriteDatasheetTable(rows, options, out, err);
    // Tested before the refused rows, so a failed write decides the status even when rows were
    // refused too.
    if (outcome.outputProblem) {
        err << kProgram << ": cannot " << *outcome.outputProblem << '\n';
        return TExitStatus::OutputError;
    }
    // Refused rows don't stop the table; they are counted, as in "3 of 20 rows refused", and
    // change the exit status.
    if (outcome.refusedRows > 0) {
        err << kProgram << ": " << outcome.refusedRows << " of " << outcome.rows
            << " rows refused (see their error column)\n";
        return TExitStatus::CellErrors;
    }
    return TExitStatus::Success;
}

} // namespace

int RunDatasheet(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err,
                 const TDatasheetContext& context)
{
    const std::string usage = Usage();
    const std::variant<TDatasheetCommandLine, TExitStatus> parsed =
        CommandLineOrEnd(ParseDatasheetCommandLine(args), out, err, kProgram, usage, FitHelpText);
    // Parsing may already have finished the run, and its status is then the program's.
    if (const auto* ended = std::get_if<TExitStatus>(&parsed)) return StatusCode(*ended);
    const TDatasheetCommandLine& line = std::get<TDatasheetCommandLine>(parsed);
    return StatusCode(line.table ? Table(line, in, out, err, context) : OneModule(line, out, err));
}
