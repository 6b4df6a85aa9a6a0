#include "cli/RunCli.h"

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "cell/WorkLimit.h"
#include "cli/CommandLine.h"
#include "cell/SweepRecord.h"
#include "cli/SweepReport.h"
#include "numbertext/ConvertError.h"
#include "numbertext/ParameterText.h"

namespace {

constexpr std::string_view kHelp = R"(       lumetta-sweep --help | --version

Sweeps the cell voltage from -0.2 V to 1.59 V in 0.01 V steps exactly as the
Lumetta window's Run does, and prints the seven figures as the window shows
them with "." as the decimal separator.

Cell parameters, as typed in the window's fields ("." separates decimals):
)";

// What each parameter option means, in field order; its default comes from
// the window's default texts.
constexpr std::array<std::string_view, kParameterCount> kParameterHelp = {
    "cell area [cm^2], > 0",
    "saturation current density [A/cm^2]",
    "photocurrent density [A/cm^2]",
    "series resistance [ohm], >= 0",
    "shunt resistance [ohm], > 0",
    "ideality factor, 1 to 2",
    "temperature [K], > 0",
};

constexpr std::string_view kHelpAfterParameters = R"("--S 0.5" is the same as "--S=0.5": the argument after an option is its
value whatever it looks like, so "--Jph -0.01" works. The last of repeated
options wins.

Output:
  --points       also print every solved point, V [V] and I [A]
  --format=F     text (default), csv or json
  --help         print this help and exit
  --version      print the version and exit

Formats. A figure the sweep does not report is "-" in text, an empty cell in
csv and absent in json. Points have 17 significant digits, so they read back
to exactly the doubles of the sweep.
  text  one line per figure, e.g. "Voc  = 0.66 [V]"; with --points a blank
        line, the header "V [V]  I [A]" and one line per point.
  csv   line 1: Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]
        line 2: the figures. With --points line 3 is blank, line 4 is the
        header V [V],I [A] and one point per line follows (tail -n +4 keeps
        just the points). ASCII, LF line ends, no quoting.
  json  {"units": {...}, "figures": {"Voc": "0.66", ...}, "points": [{"V":
        -0.20000000000000001, "I": ...}, ...]}: figures are strings holding
        the window's text, points are numbers; "points" only with --points.

Nothing is written to standard output unless the sweep succeeds. Errors go
to standard error: the window's own message (without its final period) for
a text that is not a number, beyond the double range, or breaking a rule of
the parameters (exit 2) and for a floating-point fault during the sweep
(exit 3); the message of the sweep's work limit, when a cell would need more
residual evaluations than a Run allows (exit 4); a usage line for a wrong
option (exit 64). Exit 74: the output could not be written.
)";

std::string HelpText()
{
    std::string text = std::string(UsageLine()) + '\n' + std::string(kHelp);
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        std::string option = "  --" + std::string(kParameterNames[i]) + "=TEXT";
        option.resize(17, ' ');
        std::string meaning(kParameterHelp[i]);
        meaning.resize(44, ' ');
        text += option + meaning + "default " + std::string(kDefaultParameterTexts[i]) + '\n';
    }
    return text + std::string(kHelpAfterParameters);
}

int Status(TExitStatus status) { return static_cast<int>(status); }

int Write(std::ostream& out, std::ostream& err, const std::string& text)
{
    out << text << std::flush;
    if (out) return Status(TExitStatus::Success);
    err << "lumetta-sweep: cannot write the output\n";
    return Status(TExitStatus::OutputError);
}

} // namespace

int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err)
{
    const std::variant<TCommandLine, TUsageError> parsed = ParseCommandLine(args);
    if (const auto* usage = std::get_if<TUsageError>(&parsed)) {
        err << "lumetta-sweep: " << usage->reason << '\n' << UsageLine() << '\n';
        return Status(TExitStatus::Usage);
    }
    const TCommandLine& line = std::get<TCommandLine>(parsed);
    if (line.command == TCommand::Help) return Write(out, err, HelpText());
    if (line.command == TCommand::Version) return Write(out, err, "lumetta-sweep " LUMETTA_VERSION "\n");

    TCellParameters parameters{};
    try {
        parameters = ParseParameterTexts(line.parameterTexts, ".");
    } catch (const EConvertError& error) {
        err << error.what() << '\n';
        return Status(TExitStatus::InputError);
    } catch (const EFloatingPointFault& error) { // a number beyond the double range
        err << error.what() << '\n';
        return Status(TExitStatus::InputError);
    }
    if (const std::optional<std::string> message = ValidateParameters(parameters)) {
        err << *message << '\n';
        return Status(TExitStatus::InputError);
    }

    TSweepRecord record;
    try {
        RunSweep(parameters, record);
    } catch (const EFloatingPointFault& error) {
        err << error.what() << '\n';
        return Status(TExitStatus::FloatingPointFault);
    } catch (const EWorkLimitExceeded& error) {
        err << error.what() << '\n';
        return Status(TExitStatus::WorkLimit);
    }
    return Write(out, err, FormatSweepReport(record, line.format, line.points));
}
