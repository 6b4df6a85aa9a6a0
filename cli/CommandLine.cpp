/*
 * Turns the arguments into a TCommandLine in one pass over the tokens, left to right, matching
 * them against a fixed table of options. A bad count or an unknown format ends the pass at once.
 * Rules that tie one option to another wait until the arguments are used up, so the order in which
 * the options are typed does not matter to them.
 */
#include "cli/CommandLine.h"

#include <array>
#include <optional>

#include "cell/exact/ExactCell.h"
#include "cli/CountOption.h"
#include "numbertext/TextQuoting.h"

namespace {

// The parameter options first, in field order, so that an option's index is
// its field's.
constexpr std::array<TOptionSpec, kParameterCount + 8> kOptions = {{
    {kParameterNames[0], true},
    {kParameterNames[1], true},
    {kParameterNames[2], true},
    {kParameterNames[3], true},
    {kParameterNames[4], true},
    {kParameterNames[5], true},
    {kParameterNames[6], true},
    {"format", true},
    {"jobs", true},
    {"points", false},
    {"exact", false},
    {"cells", true},
    {"voltages", true},
    {"help", false},
    {"version", false},
}};

// The index found is also the slot in parameterTexts; for the name of another option the result is
// empty, which sends the parser on to its later branches.
std::optional<std::size_t> ParameterIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        if (kParameterNames[i] == name) return i;
    }
    return std::nullopt;
}

} // namespace

std::string_view UsageLine()
{
    return "usage: lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=TEXT]... [--points] [--format=text|csv|json]";
}

// The options that only the exact model takes, once the whole line is read.
std::optional<TUsageError> ExactOptionsMisused(const TCommandLine& line, bool cellsGiven)
{
    if (cellsGiven && !line.exact) {
        return TUsageError{"option '--cells' needs --exact: the window's Run is of one cell"};
    }
    if (line.voltagesText && !line.exact) {
        return TUsageError{"option '--voltages' needs --exact: the window's Run has voltages of its own"};
    }
    // Reached only with --exact present, so --voltages on its own is told of --exact first and of
    // --points once that is added.
    if (line.voltagesText && !line.points) {
        return TUsageError{"option '--voltages' needs --points: it names the voltages of the points"};
    }
    return std::nullopt;
}

std::variant<TCommandLine, TUsageError> ParseCommandLine(std::span<const std::string_view> args)
{
    TCommandLine line;
    // Needed because line.cells already starts at 1: without the flag, --cells=1 typed without
    // --exact would look like the default and not be refused.
    bool cellsGiven = false;
    TOptionTokenizer tokens(args, kOptions, false);
    for (;;) {
        std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> token = tokens.Next();
        if (auto* usage = std::get_if<TUsageError>(&token)) return std::move(*usage);
        const auto* option = std::get_if<TOption>(&token);
        if (option == nullptr) { // no operands without them: the end
            if (std::optional<TUsageError> misused = ExactOptionsMisused(line, cellsGiven)) return std::move(*misused);
            return line;
        }

        if (const std::optional<std::size_t> field = ParameterIndex(option->name)) {
            line.parameterTexts[*field] = std::string(option->value);
        } else if (option->name == "jobs") {
            std::variant<unsigned, TUsageError> jobs = CountOption(*option, kMaxJobs);
            if (auto* usage = std::get_if<TUsageError>(&jobs)) return std::move(*usage);
            // CountOption refuses 0, so a 0 left in line.jobs can only mean that the option was
            // not given.
            line.jobs = std::get<unsigned>(jobs);
        } else if (option->name == "format") {
            const std::optional<TOutputFormat> format = OutputFormatNamed(option->value);
            if (!format) return TUsageError{"unknown format " + QuotedText(option->value) + " (text, csv or json)"};
            line.format = *format;
        } else if (option->name == "points") {
            line.points = true;
        } else if (option->name == "exact") {
            line.exact = true;
        } else if (option->name == "cells") {
            std::variant<unsigned, TUsageError> cells = CountOption(*option, kMostSeriesCells);
            if (auto* usage = std::get_if<TUsageError>(&cells)) return std::move(*usage);
            line.cells = static_cast<int>(std::get<unsigned>(cells));
            cellsGiven = true;
        } else if (option->name == "voltages") {
            line.voltagesText = std::string(option->value);
        } else {
            // The last branch takes every name the ones above did not, which today leaves help and
            // version; an option added to the table without a branch would be read as --version.
            // Returning here skips the check of combinations, so "--cells=4 --help" gives the
            // help, whereas "--jobs=0 --help" has already failed on the count.
            line.command = option->name == "help" ? TCommand::Help : TCommand::Version;
            return line;
        }
    }
}
