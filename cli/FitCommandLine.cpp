/*
 * Turns the arguments of a curve fit into a TFitCommandLine, or into the one usage error that
 * stopped the reading. TOptionTokenizer splits the arguments according to kOptions, and the parse
 * loop stores each option in the line it is building. Area and temperature stay text here, while
 * cells, sign and format are checked as they are met. Help and version leave the loop at once, so
 * the check for a FILE comes after it.
 */
#include "cli/FitCommandLine.h"

#include <array>
#include <optional>

#include "cell/ParameterFields.h"
#include "cli/CountOption.h"
#include "numbertext/TextQuoting.h"

namespace {

// The flag says whether the option takes a value. A name added here also needs its own branch in
// ParseFitCommandLine, whose last branch takes what is left as help or version.
constexpr std::array<TOptionSpec, 7> kOptions = {{
    {kParameterNames[kAreaField], true},
    {kParameterNames[kTemperatureField], true},
    {"cells", true},
    {"sign", true},
    {"format", true},
    {"help", false},
    {"version", false},
}};

std::optional<TSignRule> SignNamed(std::string_view name)
{
    if (name == "auto") return TSignRule::Auto;
    if (name == "load") return TSignRule::Load;
    if (name == "source") return TSignRule::Source;
    return std::nullopt;
}

} // namespace

std::string_view FitUsageLine()
{
    return "usage: lumetta-fit [--S=AREA] [--T=TEMPERATURE] [--cells=N] [--sign=auto|load|source] "
           "[--format=text|csv|json] "
           "FILE";
}

std::variant<TFitCommandLine, TUsageError> ParseFitCommandLine(std::span<const std::string_view> args)
{
    TFitCommandLine line;
    // The defaults go in before the loop, so a given option simply overwrites them and the last
    // one wins.
    line.areaText = std::string(kDefaultParameterTexts[kAreaField]);
    line.temperatureText = std::string(kDefaultParameterTexts[kTemperatureField]);
    std::optional<std::string> file;

    TOptionTokenizer tokens(args, kOptions, true);
    for (;;) {
        std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> token = tokens.Next();
        if (auto* usage = std::get_if<TUsageError>(&token)) return std::move(*usage);
        if (std::holds_alternative<TArgumentsEnd>(token)) break;
        if (const auto* operand = std::get_if<TOperand>(&token)) {
            // A second FILE is refused where it stands: "a b --help" is an error, while "--help a
            // b" answers the help.
            if (file)
                return TUsageError{"more than one FILE: " + QuotedText(*file) + " and " + QuotedText(operand->text)};
            file = std::string(operand->text);
            continue;
        }
        const TOption& option = std::get<TOption>(token);
        if (option.name == kParameterNames[kAreaField]) {
            line.areaText = std::string(option.value);
        } else if (option.name == kParameterNames[kTemperatureField]) {
            line.temperatureText = std::string(option.value);
        } else if (option.name == "cells") {
            std::variant<unsigned, TUsageError> cells = CountOption(option, kMostCells);
            if (auto* usage = std::get_if<TUsageError>(&cells)) return std::move(*usage);
            line.cells = static_cast<int>(std::get<unsigned>(cells));
        } else if (option.name == "sign") {
            const std::optional<TSignRule> sign = SignNamed(option.value);
            if (!sign) return TUsageError{"unknown sign " + QuotedText(option.value) + " (auto, load or source)"};
            line.sign = *sign;
        } else if (option.name == "format") {
            const std::optional<TOutputFormat> format = OutputFormatNamed(option.value);
            if (!format) return TUsageError{"unknown format " + QuotedText(option.value) + " (text, csv or json)"};
            line.format = *format;
        } else {
            // Returns with `file` possibly still empty, so callers must look at `command` before
            // they use the line.
            line.command = option.name == "help" ? TCommand::Help : TCommand::Version;
            return line;
        }
    }
    if (!file) return TUsageError{"no FILE given (\"-\" reads standard input)"};
    line.file = *file;
    return line;
}
