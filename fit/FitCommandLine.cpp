/*
 * Turns the arguments into a filled command line or the first usage error, in one pass from left
 * to right. The area and temperature stay text, with no check of them as numbers, while sign and
 * format are matched against fixed words and refused here if unknown. A FILE is required unless
 * help or version ends the pass early.
 */
#include "fit/FitCommandLine.h"

#include <optional>

#include "cli/ReportText.h"
#include "numbertext/ParameterText.h"

namespace {

// Both constants index kDefaultParameterTexts and must follow its order, or an omitted option
// would take another field's default.
constexpr std::size_t kAreaField = 0;        // S in the window's field order
constexpr std::size_t kTemperatureField = 6; // T

std::optional<TFitFormat> FormatNamed(std::string_view name)
{
    if (name == "text") return TFitFormat::Text;
    if (name == "csv") return TFitFormat::Csv;
    if (name == "json") return TFitFormat::Json;
    return std::nullopt;
}

std::optional<TCurrentSign> SignNamed(std::string_view name)
{
    if (name == "load") return TCurrentSign::Load;
    if (name == "source") return TCurrentSign::Source;
    return std::nullopt;
}

} // namespace

std::string_view FitUsageLine()
{
    return "usage: lumetta-fit [--S=AREA] [--T=TEMPERATURE] [--sign=load|source] [--format=text|csv|json] FILE";
}

std::variant<TFitCommandLine, TFitUsageError> ParseFitCommandLine(std::span<const std::string_view> args)
{
    TFitCommandLine line;
    line.areaText = std::string(kDefaultParameterTexts[kAreaField]);
    line.temperatureText = std::string(kDefaultParameterTexts[kTemperatureField]);
    std::optional<std::string> file;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" counts as FILE, and after "--" so does an argument such as "-x.csv".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (file) return TFitUsageError{"more than one FILE: " + QuotedText(*file) + " and " + QuotedText(arg)};
            file = std::string(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!arg.starts_with("--")) return TFitUsageError{"unknown option " + QuotedText(arg)};

        const std::size_t equals = arg.find('=');
        // The argument starts with "--", so "=" is at index 2 or later and the subtraction cannot
        // wrap: "--S=2" has it at 3, giving the one-character name "S".
        const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
        const std::string option = "--" + std::string(name);
        // Being optional, it tells "--S=", an empty value, from "--S", which takes the next
        // argument.
        std::optional<std::string_view> inlineValue;
        if (equals != std::string_view::npos) inlineValue = arg.substr(equals + 1);

        // Returns at once, so later arguments go unread and no FILE is needed, but an error in an
        // earlier argument has already won.
        if (name == "help" || name == "version") {
            if (inlineValue) return TFitUsageError{"option " + QuotedText(option) + " takes no value"};
            line.command = name == "help" ? TFitCommand::Help : TFitCommand::Version;
            return line;
        }
        if (name != "S" && name != "T" && name != "sign" && name != "format") {
            return TFitUsageError{"unknown option " + QuotedText(option)};
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it stands, even with a leading dash; advancing i keeps
            // the loop from reading it again as an option or FILE.
            value = args[++i];
        } else {
            return TFitUsageError{"option " + QuotedText(option) + " needs a value"};
        }
        // A repeated option overwrites the earlier value, so the last one counts, unlike FILE,
        // which is refused the second time.
        if (name == "S") {
            line.areaText = std::string(value);
        } else if (name == "T") {
            line.temperatureText = std::string(value);
        } else if (name == "sign") {
            const std::optional<TCurrentSign> sign = SignNamed(value);
            if (!sign) return TFitUsageError{"unknown sign " + QuotedText(value) + " (load or source)"};
            line.sign = *sign;
        } else {
            const std::optional<TFitFormat> format = FormatNamed(value);
            if (!format) return TFitUsageError{"unknown format " + QuotedText(value) + " (text, csv or json)"};
            line.format = *format;
        }
    }
    if (!file) return TFitUsageError{"no FILE given (\"-\" reads standard input)"};
    line.file = *file;
    return line;
}
