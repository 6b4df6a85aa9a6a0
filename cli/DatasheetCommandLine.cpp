/*
 * Decides whether a command line belongs to the datasheet mode and, if so, parses it. The decision
 * scans the raw arguments for an option peculiar to the mode; the parser then reads them as
 * tokens, keeping most values as text and converting just the counts, the format and the units of
 * the coefficients. Once all tokens are read, it settles which of two forms was meant, a table of
 * modules or a single module, and checks that the options fit that form. The synopsis and the help
 * text describe the same two forms and have to be kept in step with the option table and these
 * checks.
 */
#include "cli/DatasheetCommandLine.h"

#include <algorithm>
#include <array>

#include "cell/ParameterFields.h"
#include "cli/CountOption.h"
#include "cli/FitCommandLine.h"
#include "fit/Datasheet.h"
#include "fit/DatasheetTable.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

namespace {

// The most threads --jobs takes, as lumetta-sweep's.
constexpr unsigned kMostJobs = 256;

// The options only this mode knows.
constexpr std::array<std::string_view, 13> kDatasheetOptions = {
    "Isc", "Voc", "Imp", "Vmp", "beta-Voc", "alpha-Isc", "n", "Rsh", "datasheets", "area", "Eg", "dEg-dT", "jobs"};

// Every option the mode reads; the curve fit's --sign only to refuse it.
constexpr std::array<TOptionSpec, 20> kOptions = {{
    {"Isc", true},      {"Voc", true},       {"Imp", true},  {"Vmp", true},   {"cells", true},
    {"beta-Voc", true}, {"alpha-Isc", true}, {"n", true},    {"Rsh", true},   {"datasheets", true},
    {"S", true},        {"area", true},      {"T", true},    {"Eg", true},    {"dEg-dT", true},
    {"jobs", true},     {"format", true},    {"sign", true}, {"help", false}, {"version", false},
}};

// A coefficient's text split into its number and its unit: "-0.34%/K",
// "-0.123 V/K", "-2.2mV/°C". `quantity` is "V" for βVoc, "A" for αIsc.
std::variant<TCoefficientText, TUsageError> Coefficient(const TOption& option, std::string_view quantity)
{
    // The unit is found at the end of the text and cut off by its length: "-0.34%/K" has 8
    // characters, the unit takes 3, and "-0.34" is kept. The length must be in bytes, since it is
    // subtracted from size() and a degree sign takes more than one in UTF-8. What remains is not
    // checked here to be a number.
    if (const std::optional<TCoefficientSuffix> suffix = CoefficientUnitSuffix(option.value, quantity)) {
        return TCoefficientText{std::string(option.value.substr(0, option.value.size() - suffix->length)),
                                suffix->unit};
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "m" + string.
    std::string units(quantity);
    // For "V" this gives "V/K, mV/K or %/K".
    units.append("/K, m").append(quantity).append("/K or %/K");
    return TUsageError{"option '--" + std::string(option.name) + "' needs its unit: " + units + " (as --" +
                       std::string(option.name) + "=" + (quantity == "V" ? "-0.34%/K" : "0.05%/K") + "), not " +
                       QuotedText(option.value)};
}

} // namespace

// Works on the arguments before any parsing, so it reports no errors: a malformed line still goes
// to the parser of the mode it names.
bool IsDatasheetInvocation(std::span<const std::string_view> args)
{
    for (const std::string_view arg : args) {
        // A bare "--" ends the options, so nothing after it can select the mode.
        if (arg == "--") return false;
        if (!arg.starts_with("--")) continue;
        // With "--n=1.3" the equals sign is at 3, so one character from position 2 is taken: "n".
        // Without an equals sign the rest of the argument is the name. The subtraction cannot
        // wrap, because the two leading dashes put the sign at position 2 or later; "--=x" gives
        // an empty name, which matches nothing.
        const std::string_view name =
            arg.substr(2, arg.find('=') == std::string_view::npos ? arg.npos : arg.find('=') - 2);
        // One match is enough, and it must be the whole name. Options missing from the list, such
        // as --cells, --S, --T, --format and --help, do not select the mode by themselves.
        if (std::find(kDatasheetOptions.begin(), kDatasheetOptions.end(), name) != kDatasheetOptions.end()) {
            return true;
        }
    }
    return false;
}

// Inside the loop the first faulty argument in typing order is the one reported. After it the
// checks run in a fixed order, and the later ones rely on what the earlier ones have ruled out, so
// moving one changes both the message given and what the next may assume.
std::variant<TDatasheetCommandLine, TUsageError> ParseDatasheetCommandLine(std::span<const std::string_view> args)
{
    TDatasheetCommandLine line;
    // Passing true lets operands through as tokens, so that a stray file name gets this mode's own
    // message, which points to --datasheets.
    TOptionTokenizer tokens(args, kOptions, true);
    for (;;) {
        std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> token = tokens.Next();
        if (auto* usage = std::get_if<TUsageError>(&token)) return std::move(*usage);
        if (std::holds_alternative<TArgumentsEnd>(token)) break;
        if (const auto* operand = std::get_if<TOperand>(&token)) {
            return TUsageError{"the datasheet mode reads no FILE (" + QuotedText(operand->text) +
                               "); --datasheets=FILE reads a table of them"};
        }
        const TOption& option = std::get<TOption>(token);
        const std::string value(option.value);
        const std::string_view name = option.name;
        if (name == "help" || name == "version") {
            // Returns before the checks on combinations, so "--Isc=9 --help" gives the help
            // although the other three values are missing.
            line.command = name == "help" ? TCommand::Help : TCommand::Version;
            return line;
        }
        if (name == "sign") return TUsageError{"--sign applies to a measured curve, not to a datasheet"};
        if (name == "cells") {
            std::variant<unsigned, TUsageError> cells = CountOption(option, kMostCells);
            if (auto* usage = std::get_if<TUsageError>(&cells)) return std::move(*usage);
            line.cells = static_cast<int>(std::get<unsigned>(cells));
            // Kept beside the count because a typed --cells=1 equals the default, yet must still
            // be refused together with --datasheets.
            line.cellsGiven = true;
        } else if (name == "jobs") {
            std::variant<unsigned, TUsageError> jobs = CountOption(option, kMostJobs);
            if (auto* usage = std::get_if<TUsageError>(&jobs)) return std::move(*usage);
            // Never 0 here, since CountOption starts at 1; the check after the loop reads 0 as
            // "not given".
            line.jobs = std::get<unsigned>(jobs);
        } else if (name == "format") {
            const std::optional<TOutputFormat> format = OutputFormatNamed(option.value);
            if (!format) return TUsageError{"unknown format " + QuotedText(option.value) + " (text, csv or json)"};
            line.format = *format;
        } else if (name == "beta-Voc" || name == "alpha-Isc") {
            std::variant<TCoefficientText, TUsageError> c = Coefficient(option, name == "beta-Voc" ? "V" : "A");
            if (auto* usage = std::get_if<TUsageError>(&c)) return std::move(*usage);
            (name == "beta-Voc" ? line.betaVoc : line.alphaIsc) = std::get<TCoefficientText>(c);
        } else {
            // The remaining options differ only in the field that receives their text, and a
            // repeated one overwrites the earlier value. The final arm stands for --dEg-dT without
            // testing for it, so a new option in the table needs an arm or branch of its own, or
            // its text would land in bandGapSlope.
            std::optional<std::string>* text = name == "Isc"          ? &line.Isc
                                               : name == "Voc"        ? &line.Voc
                                               : name == "Imp"        ? &line.Imp
                                               : name == "Vmp"        ? &line.Vmp
                                               : name == "n"          ? &line.n
                                               : name == "Rsh"        ? &line.Rsh
                                               : name == "datasheets" ? &line.table
                                               : name == "S"          ? &line.S
                                               : name == "area"       ? &line.area
                                               : name == "T"          ? &line.T
                                               : name == "Eg"         ? &line.bandGap
                                                                      : &line.bandGapSlope;
            *text = value;
        }
    }

    // True when something was given that describes one particular module. --S, --area, --T, --Eg
    // and --dEg-dT are left out on purpose: they may accompany a table, where they apply to its
    // rows.
    const bool module = line.Isc || line.Voc || line.Imp || line.Vmp || line.betaVoc || line.alphaIsc || line.n ||
                        line.Rsh || line.cellsGiven;
    // The table form ends here, ahead of the checks for a single module. The four values and the
    // fifth datum come from each row, so their absence from the command line is no error, and --Eg
    // is accepted without --beta-Voc.
    if (line.table) {
        if (module) {
            return TUsageError{"--datasheets takes each module's values from its rows: give no --Isc, --Voc, --Imp, "
                               "--Vmp, --cells, --beta-Voc, --alpha-Isc, --n or --Rsh with it"};
        }
        return line;
    }
    if (line.jobs != 0) return TUsageError{"--jobs applies to --datasheets only"};
    // The pointers avoid copying the texts. The order of the list decides which option is named
    // when several are missing: with only --Isc and --Vmp given, the message is about --Voc.
    for (const auto& [given, option] : {std::pair{&line.Isc, "--Isc"}, std::pair{&line.Voc, "--Voc"},
                                        std::pair{&line.Imp, "--Imp"}, std::pair{&line.Vmp, "--Vmp"}}) {
        if (!*given)
            return TUsageError{std::string("no ") + option + ": a datasheet needs --Isc, --Voc, --Imp and --Vmp"};
    }
    // Unequal means that exactly one of the two is present. Past this point betaVoc alone stands
    // for the pair, which the count below and the band gap check depend on.
    if (line.betaVoc.has_value() != line.alphaIsc.has_value()) {
        return TUsageError{line.betaVoc ? "--beta-Voc needs --alpha-Isc beside it"
                                        : "--alpha-Isc needs --beta-Voc beside it"};
    }
    // The coefficient pair counts as one datum, so --beta-Voc with --alpha-Isc gives 1 and passes,
    // while adding --n gives 2 and is refused.
    const int data = (line.betaVoc ? 1 : 0) + (line.n ? 1 : 0) + (line.Rsh ? 1 : 0);
    if (data == 0) return TUsageError{"no fifth datum: give --beta-Voc with --alpha-Isc, or --n, or --Rsh"};
    if (data > 1)
        return TUsageError{"more than one fifth datum: give only one of --beta-Voc with --alpha-Isc, --n and --Rsh"};
    // Exactly one datum is left by now, so without betaVoc it is --n or --Rsh, and neither takes a
    // band gap.
    if ((line.bandGap || line.bandGapSlope) && !line.betaVoc) {
        return TUsageError{"--Eg and --dEg-dT apply to --beta-Voc only"};
    }
    return line;
}

std::string_view DatasheetSynopsis()
{
    // The seven leading spaces match the width of "usage: ", so these lines align under a first
    // line that starts with it. Unlike a bare one-line synopsis, the text ends with a newline.
    return "       lumetta-fit --Isc=A --Voc=V --Imp=A --Vmp=V [--cells=N]\n"
           "                   (--beta-Voc=B --alpha-Isc=A | --n=N | --Rsh=OHM) [--S=AREA | --area=M2] [--T=K]\n"
           "                   [--Eg=EV] [--dEg-dT=PER_K] [--format=text|csv|json]\n"
           "       lumetta-fit --datasheets=FILE [--S=AREA | --area=M2] [--T=K] [--Eg=EV] [--dEg-dT=PER_K]\n"
           "                   [--jobs=N] [--format=text|csv|json]\n";
}

std::string DatasheetHelpText()
{
    // The raw literal is interrupted wherever a limit or default is inserted, so those numbers
    // follow their constants. The range of --jobs is plain text instead and must be edited along
    // with kMostJobs. The text begins with a line break, because the literal opens before one, and
    // it cannot contain a closing parenthesis directly followed by a double quote, which would end
    // the literal early.
    return R"(
Datasheet mode: the cell from a module's datasheet instead of a measured
curve. Four conditions come from Isc, Voc, Imp and Vmp (the current at 0 V,
0 A at Voc, the current at Vmp, and the power's maximum there); one more
datum picks the cell: the temperature coefficients, or n, or the module's
Rsh. The model is the window's for N cells in series, solved exactly. The
output gives one cell's parameters as the curve fit does, the module's Rs
and Rsh, each condition's relative error on the exact model, and the n for
which the four conditions alone give a physical cell (Rs >= 0, Rsh > 0,
Jo > 0). A datasheet no physical cell meets is refused with the reason.
  --Isc=A --Voc=V --Imp=A --Vmp=V
                  the module's short-circuit current, open-circuit voltage
                  and maximum power point
  --cells=N       cells in series, 1 to )" +
           std::to_string(kMostCells) + R"(; default 1
  --beta-Voc=B --alpha-Isc=A
                  the temperature coefficients of Voc and Isc, each with its
                  unit: V/K, mV/K or %/K of Voc, and A/K, mA/K or %/K of Isc
                  (--beta-Voc=-0.34%/K --alpha-Isc=0.05%/K; /°C is read as
                  /K). The model's dVoc/dT must be beta, with Jph moving so
                  that its dIsc/dT is alpha, Jo as T^3 exp(-Eg/kT) and
                  Eg(T) = Eg (1 + dEg/dT (T - Tref))
  --n=N           the cell's ideality factor
  --Rsh=OHM       the module's shunt resistance [ohm]
  --S=AREA        one cell's area [cm^2]; default the module's --area shared
                  among its cells, else )" +
           std::string(kDefaultParameterTexts[kAreaField]) + R"(
  --area=M2       the module's area [m^2], as datasheets give it
  --T=K           the datasheet's temperature [K]; default )" +
           ShortestNumber(kDatasheetTemperature) + R"( (25 °C)
  --Eg=EV         the band gap at T [eV] for --beta-Voc; default )" +
           ShortestNumber(kSiliconBandGap) + R"( (silicon)
  --dEg-dT=PER_K  its slope relative to it [1/K]; default )" +
           ShortestNumber(kSiliconBandGapSlope) + R"(
  --datasheets=FILE
                  many modules from a csv ("-" reads standard input) whose
                  header names its columns: Isc, Voc, Imp, Vmp [A, V] and
                  cells, and optionally beta_Voc [V/K] with alpha_Isc [A/K],
                  n, Rsh [ohm], T [K], S [cm^2], area [m^2] and name; other
                  columns are ignored, and a name may carry its unit in
                  brackets ("Voc [V]"). A row's fifth datum is the first of
                  beta_Voc, n and Rsh that it gives; T, S and area default
                  to the options'. One row out per row in, in order (csv,
                  json; text a line each): line, name, the cell, the module's
                  Rs and Rsh, the datum, n max, the worst error, and the
                  reason of a refused row, which never stops the others.
                  At most )" +
           std::to_string(kDatasheetRowLimit) + " rows and lines of " + std::to_string(kDatasheetLineBytes) +
           R"( bytes.
  --jobs=N        solve the rows on N threads, 1 to 256 (default: one per
                  core); a progress line shows on a terminal
A refusal exits with status 2 and one line naming the reason; a table whose
rows were not all solved exits with 5 and says how many were refused.
)";
}
