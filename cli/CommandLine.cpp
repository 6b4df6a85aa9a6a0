#include "cli/CommandLine.h"

#include <array>
#include <optional>

#include "cli/CountOption.h"
#include "numbertext/TextQuoting.h"

namespace {

// The parameter options first, in field order, so that an option's index is
// its field's.
constexpr std::array<TOptionSpec, kParameterCount + 5> kOptions = {{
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
    {"help", false},
    {"version", false},
}};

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

std::variant<TCommandLine, TUsageError> ParseCommandLine(std::span<const std::string_view> args)
{
    TCommandLine line;
    TOptionTokenizer tokens(args, kOptions, false);
    for (;;) {
        std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> token = tokens.Next();
        if (auto* usage = std::get_if<TUsageError>(&token)) return std::move(*usage);
        const auto* option = std::get_if<TOption>(&token);
        if (option == nullptr) return line; // no operands without them: the end

        if (const std::optional<std::size_t> field = ParameterIndex(option->name)) {
            line.parameterTexts[*field] = std::string(option->value);
        } else if (option->name == "jobs") {
            std::variant<unsigned, TUsageError> jobs = CountOption(*option, kMaxJobs);
            if (auto* usage = std::get_if<TUsageError>(&jobs)) return std::move(*usage);
            line.jobs = std::get<unsigned>(jobs);
        } else if (option->name == "format") {
            const std::optional<TOutputFormat> format = OutputFormatNamed(option->value);
            if (!format) return TUsageError{"unknown format " + QuotedText(option->value) + " (text, csv or json)"};
            line.format = *format;
        } else if (option->name == "points") {
            line.points = true;
        } else {
            line.command = option->name == "help" ? TCommand::Help : TCommand::Version;
            return line;
        }
    }
}
