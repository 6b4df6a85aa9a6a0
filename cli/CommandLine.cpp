#include "cli/CommandLine.h"

#include <charconv>
#include <optional>

#include "cli/ReportText.h"

namespace {

// Option names are the parameter names, in field order; the index is the
// index into parameterTexts.
constexpr const std::array<std::string_view, kParameterCount>& kParameterOptions = kParameterNames;

std::optional<std::size_t> ParameterIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kParameterOptions.size(); ++i) {
        if (kParameterOptions[i] == name) return i;
    }
    return std::nullopt;
}

std::optional<TOutputFormat> FormatNamed(std::string_view name)
{
    if (name == "text") return TOutputFormat::Text;
    if (name == "csv") return TOutputFormat::Csv;
    if (name == "json") return TOutputFormat::Json;
    return std::nullopt;
}

// 1 … kMaxJobs in decimal digits, nothing else.
std::optional<unsigned> JobCount(std::string_view text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc{} || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs) return std::nullopt;
    return jobs;
}

} // namespace

std::string_view UsageLine()
{
    return "usage: lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=TEXT]... [--points] [--format=text|csv|json]";
}

std::variant<TCommandLine, TUsageError> ParseCommandLine(std::span<const std::string_view> args)
{
    TCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) return TUsageError{"unexpected argument " + QuotedText(arg)};

        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const std::string option = "--" + std::string(name);
        std::optional<std::string_view> inlineValue;
        if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);

        const std::optional<std::size_t> parameter = ParameterIndex(name);
        if (parameter || name == "format" || name == "jobs") {
            std::string_view value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                return TUsageError{"option " + QuotedText(option) + " needs a value"};
            }
            if (parameter) {
                line.parameterTexts[*parameter] = std::string(value);
            } else if (name == "jobs") {
                const std::optional<unsigned> jobs = JobCount(value);
                if (!jobs) {
                    return TUsageError{"option '--jobs' needs a whole number from 1 to " + std::to_string(kMaxJobs) +
                                       ", not " + QuotedText(value)};
                }
                line.jobs = *jobs;
            } else if (const std::optional<TOutputFormat> format = FormatNamed(value)) {
                line.format = *format;
            } else {
                return TUsageError{"unknown format " + QuotedText(value) + " (text, csv or json)"};
            }
            continue;
        }

        if (name != "points" && name != "help" && name != "version") {
            return TUsageError{"unknown option " + QuotedText(option)};
        }
        if (inlineValue) return TUsageError{"option " + QuotedText(option) + " takes no value"};
        if (name == "points") {
            line.points = true;
            continue;
        }
        line.command = name == "help" ? TCommand::Help : TCommand::Version;
        return line;
    }
    return line;
}
