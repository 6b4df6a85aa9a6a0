/*
 * Runs lumetta-sweep from its arguments to its exit status. RunCli reads the command line,
 * converts the parameter texts to a study and, for the exact model, gathers the voltages of the
 * points; each step can end the program with its message already written. The converted study then
 * decides the path: several cells go through Study, which writes rows as it runs, and a single
 * cell is solved into a record that is formatted and written in one piece. With the exact model
 * switched on, both paths use that in place of the window's sweep.
 */
#include "cli/RunCli.h"

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cell/CellRun.h"
#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/exact/ExactRun.h"
#include "cli/CommandLine.h"
#include "cli/ProgramOutput.h"
#include "numbertext/ParameterText.h"
#include "report/StudyWriter.h"
#include "report/SweepReport.h"
#include "study/ParameterAxis.h"
#include "study/ParameterStudy.h"
#include "study/StudyModel.h"

namespace {

// Opens with seven spaces because HelpText puts it directly under UsageLine(), and ends with the
// heading of the parameter table that HelpText generates next.
constexpr std::string_view kHelp =
    R"(       lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=LIST|RANGE]... [--jobs=N] [--points] [--format=F]
       lumetta-sweep --exact [--cells=N] [--points [--voltages=LIST|RANGE]] [OPTION]...
       lumetta-sweep --help | --version

Sweeps the cell voltage from -0.2 V to 1.59 V in 0.01 V steps exactly as the
Lumetta window's Run does, and prints the seven figures as the window shows
them with "." as the decimal separator. With --exact, solves the same
single-diode equation exactly instead, for a cell or module of any size.

Cell parameters, as typed in the window's fields ("." separates decimals):
)";

// What each parameter option means, in field order; its default comes from
// the window's default texts.
constexpr std::array<std::string_view, kParameterCount> kParameterHelp = {
    "cell area [cm^2], > 0",         "saturation current density [A/cm^2]", "photocurrent density [A/cm^2]",
    "series resistance [ohm], >= 0", "shunt resistance [ohm], > 0",         "ideality factor, 1 to 2",
    "temperature [K], > 0",
};

// The limits, defaults and exit statuses in this text are written out by hand, so a change to the
// constants or to the status handling has to be made here as well.
constexpr std::string_view kHelpAfterParameters =
    R"("--S 0.5" is the same as "--S=0.5": the argument after an option is its
value whatever it looks like, so "--Jph -0.01" works. The last of repeated
options wins.

Output:
  --points       also print every solved point, V [V] and I [A]
  --format=F     text (default), csv or json
  --jobs=N       run a study's cells on N threads, 1 to 256 (default: one
                 per core)
  --exact        the exact model's figures and points in place of the
                 window's Run (see "Exact model" below)
  --cells=N      with --exact: a module of N equal cells in series, 1 to
                 10000 (default 1)
  --voltages=V   with --exact and --points: the points' voltages [V], a list
                 or a range as a study's (default: the sweep's 180)
  --help         print this help and exit
  --version      print the version and exit

Formats. A figure the sweep does not report is "-" in text, an empty cell in
csv and absent in json. Points have 17 significant digits, so they read back
to exactly the doubles of the sweep.
  text  one line per figure, e.g. "Voc  = 0.66 [V]"; with --points a blank
        line, the header "V [V]  I [A]" and one line per point.
  csv   line 1: Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]
        line 2: the figures. With --points line 3 is blank, line 4 is the
        header V [V],I [A] and one point per line follows (tail -n +5 keeps
        just the points). ASCII, LF line ends, no quoting.
  json  {"units": {...}, "figures": {"Voc": "0.66", ...}, "points": [{"V":
        -0.20000000000000001, "I": ...}, ...]}: figures are strings holding
        the window's text, points are numbers; "points" only with --points.

For one cell, nothing is written to standard output unless the sweep
succeeds. Errors go to standard error: the window's own message (without its
final period) for a text that is not a number, beyond the double range, or
breaking a rule of the parameters (exit 2) and for a floating-point fault
during the sweep (exit 3); the message of the sweep's work limit, when a
cell would need more residual evaluations than a Run allows (exit 4); a
usage line for a wrong option (exit 64). Exit 74: the output could not be
written.

Parameter studies. Any parameter option also takes several values:
  --Rs=0,5,10,20        a list, in the order typed
  --Rs=0:50:11          11 values evenly spaced from 0 to 50, both included
  --Rsh=1e2:1e6:9log    9 values evenly spaced in the logarithm from 1e2 to
                        1e6; both ends non-zero and of one sign
The ends of a range are exactly the typed values. In a list or a range ","
and ":" separate, "." is the decimal point and no blank may stand next to a
number; a count of 0 is refused (exit 64). A list or range, even of one
value, makes the run a study: every combination of the seven parameters'
values is a cell, at most 10000000 of them (exit 64 beyond). Cells run on
--jobs threads, and the rows come out in this order whatever the threads do:
nested loops over S, Jo, Jph, Rs, Rsh, n, T, the last varying fastest, so T
changes from row to row and S least often, whatever the order of the options.

Study output, one row per cell, written as soon as it and every row before
it are done:
  csv   header S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc
        [ohm],Rsc [ohm],error (one line) and a line per cell: parameters with
        17 significant digits, figures as for one cell (empty when not
        reported), and in "error" the message the cell's Run ended with, in
        double quotes (RFC 4180), or nothing. With --points a blank line, the
        header cell,V [V],I [A] and the points of every cell follow, "cell"
        being the row's number counted from 1. LF line ends.
  json  an array of objects {"S": 0.5, ... "T": 300, "figures": {"Voc":
        "0.66", ...}, "error": "..."}: parameters as numbers with 17
        significant digits, figures as for one cell, "error" only for a cell
        that has one; with --points also "points": [{"V": ..., "I": ...}].
  text  the csv's columns aligned, parameters in their shortest exact form,
        "-" for a figure not reported; with --points the point table as in
        csv, aligned.
A cell's error is its validation message, floating-point fault or work limit,
as exits 2, 3 and 4 report them for one cell. The figures and points it
reported before a fault stay in its row, as the window keeps them. A cell's
error never stops the study: exit 0 when every cell ran to its end, exit 5
when some ended with an error (standard error then counts them). A text that
is not a number is refused before any cell runs (exit 2). When standard error
is a terminal and standard output is not, a study that takes more than about
a second shows a progress bar on standard error: cells done, cells per second
and the time left.

Exact model (--exact). The figures Voc [V], Isc [A], Vmp [V], Imp [A], Pmax
[W], FF and u [%] of the single-diode equation solved exactly (to 1e-13),
not on the sweep's grid, with the same q and k, for any current: Voc where
I = 0, Isc = -I(0), the maximum power point Vmp, Imp, Pmax, FF =
Pmax/(Voc*Isc), and u at 0.1 W/cm^2 on the area S*N. Each is written in its
shortest form that reads back to the same double; a figure the model does
not give (a dark cell has no Voc) is "-" in text, empty in csv and absent in
json. With --cells=N the parameters stay one cell's, and voltages, currents
and powers are the module's. With --points, the points are those of the
curve at the sweep's 180 voltages (-0.2 V by repeated steps of 0.01 V while
below 1.6 V) or at --voltages, a list (0,0.5,0.6) or a range FROM:TO:COUNT
(both ends included, COUNTlog for a logarithmic one), at most 1000000
voltages; a voltage whose current lies beyond a double has no point. The
model needs physics alone: S, Rsh, n and T above 0, Jo and Rs 0 or above
(n outside 1 to 2 is computed), and S*Jo, S*Jph, n*k*T/q and 1 + Rs/Rsh
within the doubles. A cell outside that range gets the message
"lumetta-sweep: n must be greater than 0" and the like (exit 2), or in a
study its row (exit 5). --cells or --voltages without --exact, and
--voltages without --points, are refused (exit 64).
  text  one line per figure, e.g. "Voc  = 0.6549615616556946 [V]"; points
        as for the window's Run.
  csv   line 1: Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%]
        line 2: the figures; points from line 5 as for the window's Run.
  json  {"units": {...}, "figures": {"Voc": 0.6549615616556946, ...},
        "points": [...]}: figures are numbers.
A study with --exact has these seven columns in place of the window's
figures, in every format, and with --points the exact points.
)";

// Joins the usage line, the two fixed texts and, between them, one generated line per parameter.
// Names, meanings and defaults are matched by index, so kParameterHelp must keep the field order
// of kParameterNames.
std::string HelpText()
{
    std::string text = std::string(UsageLine()) + '\n' + std::string(kHelp);
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        std::string option = "  --" + std::string(kParameterNames[i]) + "=TEXT";
        // resize pads with spaces but would also cut a longer text. "  --Jph=TEXT" has 12
        // characters and gets 5 spaces.
        option.resize(17, ' ');
        std::string meaning(kParameterHelp[i]);
        // The longest meaning, that of the saturation current density, has 35 characters and gets
        // 9 spaces; one of more than 44 would lose its end.
        meaning.resize(44, ' ');
        text += option + meaning + "default " + std::string(kDefaultParameterTexts[i]) + '\n';
    }
    return text + std::string(kHelpAfterParameters);
}

constexpr std::string_view kProgram = "lumetta-sweep";

// The status of one cell's Run that ended early, as the window names it.
TExitStatus FailureStatus(TCellFailureKind kind)
{
    switch (kind) {
    case TCellFailureKind::Invalid: return TExitStatus::InputError;
    case TCellFailureKind::Fault: return TExitStatus::FloatingPointFault;
    case TCellFailureKind::WorkLimit: return TExitStatus::WorkLimit;
    }
    // Reached for a value that none of the cases above names, so that the function returns a
    // status on every path.
    return TExitStatus::InputError;
}

// Runs the study through WriteStudy, which writes the rows to `out` itself, and turns the outcome
// into a status. What is written to `err` here comes after the rows, as the number of failed cells
// is known only then.
TExitStatus Study(const TParameterStudy& study, const TCommandLine& line, TStudyModel model, std::ostream& out,
                  std::ostream& err, const TCliContext& context)
{
    TStudyOptions options;
    options.format = line.format;
    options.points = line.points;
    options.model = std::move(model);
    // An explicit --jobs wins, then the number of cores, then 1, since the core count may be given
    // as 0 when it is unknown. With --jobs absent and 8 cores this gives 8 threads.
    options.jobs = line.jobs != 0 ? line.jobs : (context.cores != 0 ? context.cores : 1);
    options.progressTerminal = context.progressTerminal;
    options.now = context.now;
    options.temporaryFile = context.temporaryFile;
    const TStudyOutcome outcome = WriteStudy(study, options, out, err);
    // Tested before the failed cells: when the output itself has failed, that status is returned
    // even if cells ended with errors too.
    if (outcome.outputProblem) {
        // The problem's text follows the word "cannot", so it has to begin with a verb.
        err << kProgram << ": cannot " << *outcome.outputProblem << '\n';
        return TExitStatus::OutputError;
    }
    // The rows have been written by now, so failed cells change the status and add a count, such
    // as "3 of 20 cells ended with an error", but take nothing back from the output.
    if (outcome.failedCells > 0) {
        err << kProgram << ": " << outcome.failedCells << " of " << outcome.cells
            << " cells ended with an error (see their rows)\n";
        return TExitStatus::CellErrors;
    }
    return TExitStatus::Success;
}

// The voltages of the exact model's points: those of --voltages, or the
// window's sweep's. Or the status the program ends with, its message
// written: --voltages not a number (exit 2), of a refused shape or too long
// (a usage error).
std::variant<std::vector<double>, TExitStatus> ExactVoltages(const TCommandLine& line, std::ostream& err)
{
    if (!line.voltagesText) return SweepVoltages();
    // Filled inside the lambda. Once ConvertOrReport has returned nothing the lambda ran to its
    // end, so the dereference further down finds a value; after a refusal it must not be reached.
    std::optional<std::variant<TParameterAxis, TStudyRefusal>> read;
    if (const std::optional<TExitStatus> refused =
            ConvertOrReport(err, [&] { read = TParameterAxis::Read(*line.voltagesText); })) {
        return *refused;
    }
    // Writes the message with the usage line and gives back the Usage status, so a refusal can be
    // returned directly as the function's result.
    const auto refuse = [&err](std::string reason) {
        return WriteUsageError(err, kProgram, TUsageError{std::move(reason)}, UsageLine());
    };
    const std::string tooMany = "option '--voltages' takes at most " + std::to_string(kMostExactVoltages) + " voltages";
    if (const auto* refusal = std::get_if<TStudyRefusal>(&*read)) {
        // An axis is read by the same code as a study's parameter, so a refusal about too many
        // cells would make no sense for voltages. It is recognised by comparing the message text
        // and replaced by the limit of --voltages; other refusals keep their own words.
        return refuse(refusal->reason == TooManyCellsRefusal().reason ? tooMany : refusal->reason);
    }
    const TParameterAxis& axis = std::get<TParameterAxis>(*read);
    // An axis that was read without a refusal can still be longer than --voltages takes. The test
    // stands before the vector is made, so its size is bounded by kMostExactVoltages.
    if (axis.Count() > kMostExactVoltages) return refuse(tooMany);
    std::vector<double> voltages(axis.Count());
    for (std::size_t i = 0; i < voltages.size(); ++i) voltages[i] = axis.Value(i);
    return voltages;
}

} // namespace

// Reports the first problem it meets, in a fixed order: the command line, then the parameters,
// then --voltages. A bad parameter is therefore named even when the voltages are wrong too, and no
// cell runs until all of these have been read.
int RunCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err, const TCliContext& context)
{
    const std::variant<TCommandLine, TExitStatus> parsed =
        CommandLineOrEnd(ParseCommandLine(args), out, err, kProgram, UsageLine(), HelpText);
    // Covers a usage error as well as an answered --help or --version. The message or the help is
    // already written, so the status is all that is left to pass on.
    if (const auto* ended = std::get_if<TExitStatus>(&parsed)) return StatusCode(*ended);
    const TCommandLine& line = std::get<TCommandLine>(parsed);

    std::optional<std::variant<TParameterStudy, TStudyRefusal>> read;
    // A text that does not convert ends the program with InputError and the message alone, whereas
    // a refusal further down, such as a wrong shape, is a usage error and adds the usage line.
    if (const std::optional<TExitStatus> refused =
            ConvertOrReport(err, [&] { read = TParameterStudy::Read(line.parameterTexts); })) {
        return StatusCode(*refused);
    }
    if (const auto* refusal = std::get_if<TStudyRefusal>(&*read)) {
        return StatusCode(WriteUsageError(err, kProgram, TUsageError{refusal->reason}, UsageLine()));
    }
    const TParameterStudy& study = std::get<TParameterStudy>(*read);

    TStudyModel model;
    // Without --exact the model stays as constructed and the later branches take the window's
    // sweep. The voltages are worked out only with --points, because the figures alone do not need
    // them.
    if (line.exact) {
        model.exact = true;
        model.cells = line.cells;
        if (line.points) {
            std::variant<std::vector<double>, TExitStatus> voltages = ExactVoltages(line, err);
            if (const auto* ended = std::get_if<TExitStatus>(&voltages)) return StatusCode(*ended);
            model.voltages = std::move(std::get<std::vector<double>>(voltages));
        }
    }
    // The model is moved from only inside this return, so the code below, which runs when there is
    // no study, still finds it whole.
    if (study.IsStudy()) return StatusCode(Study(study, line, std::move(model), out, err, context));

    if (model.exact) {
        TExactRecord record;
        // Outside a study there is a single combination of parameters, so cell 0 is the whole run.
        if (const std::optional<TCellFailure> failure =
                RunExactCell(study.Cell(0), model.cells, model.voltages, record)) {
            // The program's name is put in front here, unlike the message of the window's sweep
            // further down, which is written as it is. A failure of the exact model ends with
            // InputError whatever its kind.
            err << kProgram << ": " << failure->message << '\n';
            return StatusCode(TExitStatus::InputError);
        }
        // The report is formatted from a finished record, so a cell that fails leaves standard
        // output empty.
        return StatusCode(WriteOutput(out, err, kProgram, FormatExactReport(record, line.format, line.points)));
    }

    TSweepRecord record;
    // On failure the record is dropped together with any figures it may already hold; for one cell
    // just the message and the status are given.
    if (const std::optional<TCellFailure> failure = RunCell(study.Cell(0), record)) {
        err << failure->message << '\n';
        // The kind of failure picks the status: 2 for invalid parameters, 3 for a floating-point
        // fault, 4 for the work limit.
        return StatusCode(FailureStatus(failure->kind));
    }
    return StatusCode(WriteOutput(out, err, kProgram, FormatSweepReport(record, line.format, line.points)));
}
