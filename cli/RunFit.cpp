#include "cli/RunFit.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"
#include "cli/ExitStatus.h"
#include "cli/FitCommandLine.h"
#include "cli/ProgramOutput.h"
#include "fit/CurveFit.h"
#include "fit/FitCheck.h"
#include "fit/FitError.h"
#include "numbertext/NumberText.h"
#include "report/FitReport.h"

namespace {

constexpr std::string_view kProgram = "lumetta-fit";

constexpr std::string_view kHelp = R"(       lumetta-fit --help | --version

Fits the single-diode cell of the Lumetta window to a measured I-V curve:
finds Jo, Jph, Rs, Rsh and n, for the given area and temperature, that bring
the curve's current closest to the measured currents (least squares), with
their standard errors and 95 % intervals. Then runs the window's sweep with
the fitted cell and prints its Voc, Isc, Pmax and FF next to the same
figures read from the data.

FILE holds one point per line, voltage [V] and current [A], separated by a
comma or by spaces; "." separates decimals. One header line and blank lines
are skipped, and so is the figure part of `lumetta-sweep --points --format
csv`, whose output can be read as it is. "-" reads standard input. The points
may come in any order: they are sorted by voltage. Two points at the same
voltage are refused.

Options ("--S 0.5" is the same as "--S=0.5"; the last of repeated options wins):
  --S=AREA        cell area [cm^2], > 0; default )";

constexpr std::string_view kHelpAfterArea = R"(
  --T=KELVIN      temperature [K], > 0; default )";

constexpr std::string_view kHelpAfterTemperature = R"(
  --sign=load     currents positive into the cell, as the window counts them
                  (the cell generates where V > 0 and I < 0); the default
  --sign=source   currents positive out of the cell, as most rigs write them
  --format=F      text (default), csv or json
  --help          print this help and exit
  --version       print the version and exit

The text output gives each parameter as it can be typed into the window,
then its standard error and 95 % interval. A parameter that the data do not
determine (Rsh when the curve is flat at short circuit, for example) is named
in a warning and given as a bound instead: at least (Rsh) or at most (Jo, n)
the printed value at 95 %. Warnings also name an n outside 1 to 2, which the
window refuses, and residuals that keep one sign over long stretches (a curve
the model does not describe). In json each of "Jo", "Jph", "Rs", "Rsh" and
"n" under "parameters" holds "value" (17 significant digits), "stderr" and
"ci95"; an undetermined one also "determined": false and "bound".

Nothing is written to standard output unless the fit succeeds; warnings and
errors go to standard error. Exit statuses:
  0   success (warnings may have been written)
  2   bad data: S or T not a number or refused (the window's message), a file
      that cannot be read, a field that is not a finite number (with its
      line), fewer than 6 points, two points at one voltage, a current that
      falls as the voltage rises (try --sign source), no point with I < 0 or
      none with V > 0 and I < 0, a curve without diode turn-on (flat, or a
      straight line), parameters the data cannot tell apart
  5   the fit did not converge
  64  a wrong option
  74  the output could not be written
)";

std::string HelpText()
{
    return std::string(FitUsageLine()) + '\n' + std::string(kHelp) + std::string(kDefaultParameterTexts[kAreaField]) +
           std::string(kHelpAfterArea) + std::string(kDefaultParameterTexts[kTemperatureField]) + std::string(kHelpAfterTemperature);
}

std::string ReadAll(const std::string& file, std::istream& in)
{
    if (file == "-") {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw BadData("cannot read standard input");
        return text;
    }
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw BadData("cannot open '" + file + "': " + std::strerror(errno));
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad() || text.fail()) {
        const int error = errno;
        throw BadData("cannot read '" + file + "'" + (error ? std::string(": ") + std::strerror(error) : ""));
    }
    return text.str();
}

} // namespace

int RunFit(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err)
{
    const std::variant<TFitCommandLine, TExitStatus> parsed =
        CommandLineOrEnd(ParseFitCommandLine(args), out, err, kProgram, FitUsageLine(), HelpText);
    if (const auto* ended = std::get_if<TExitStatus>(&parsed)) return StatusCode(*ended);
    const TFitCommandLine& line = std::get<TFitCommandLine>(parsed);

    // S and T as the window reads them, refused by its rules; the other
    // fields hold values that every rule accepts.
    TCellParameters given{0, 0, 0, 0, 1, 1, 0};
    if (const std::optional<TExitStatus> refused = ConvertOrReport(err, [&] {
            given.S = ParseNumber(line.areaText, ".");
            given.T = ParseNumber(line.temperatureText, ".");
        })) {
        return StatusCode(*refused);
    }
    if (const std::optional<std::string> message = ValidateParameters(given)) {
        err << *message << '\n';
        return StatusCode(TExitStatus::InputError);
    }

    std::string report;
    try {
        const TFitResult result = FitCurve(ReadCurveText(ReadAll(line.file, in), line.sign), given.S, given.T);
        const TFitCheck check = CheckFit(result);
        for (const std::string& warning : result.warnings) err << kProgram << ": warning: " << warning << '\n';
        if (check.sweepProblem) err << kProgram << ": warning: " << *check.sweepProblem << '\n';
        report = FormatFitReport(result, check, line.format);
    } catch (const EFitError& error) {
        err << kProgram << ": " << error.what() << '\n';
        return StatusCode(error.Failure() == TFitFailure::NotConverged ? TExitStatus::NotConverged
                                                                        : TExitStatus::InputError);
    }
    return StatusCode(WriteOutput(out, err, kProgram, report));
}
