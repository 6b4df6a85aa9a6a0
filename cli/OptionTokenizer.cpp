/*
 * Splits the arguments into options and operands, one token for each call of Next. The position
 * next_ moves past an argument as it is read, and past a second one when an option takes its value
 * from there. Names and values are views into the caller's arguments.
 */
#include "cli/OptionTokenizer.h"

#include <optional>

#include "numbertext/TextQuoting.h"

TOptionTokenizer::TOptionTokenizer(std::span<const std::string_view> args, std::span<const TOptionSpec> options,
                                   bool operands)
    : args_(args), options_(options), operands_(operands)
{
}

const TOptionSpec* TOptionTokenizer::Find(std::string_view name) const
{
    for (const TOptionSpec& spec : options_) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> TOptionTokenizer::Next()
{
    if (next_ >= args_.size()) return TArgumentsEnd{};
    const std::string_view arg = args_[next_++];
    if (operands_) {
        if (optionsEnded_ || arg == "-" || !arg.starts_with("-")) return TOperand{arg};
        if (arg == "--") {
            // The flag stays set, so after "--" even "--help" comes back as an operand.
            optionsEnded_ = true;
            return Next();
        }
        if (!arg.starts_with("--")) return TUsageError{"unknown option " + QuotedText(arg)};
    } else if (!arg.starts_with("--")) {
        return TUsageError{"unexpected argument " + QuotedText(arg)};
    }

    const std::size_t equals = arg.find('=');
    // In "--S=0.5" the "=" is at 3, so one character from 2 gives "S". The leading "--" keeps
    // `equals` at 2 or more.
    const std::string_view name = arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2);
    const std::string option = "--" + std::string(name);
    const TOptionSpec* spec = Find(name);
    if (spec == nullptr) return TUsageError{"unknown option " + QuotedText(option)};
    if (!spec->takesValue) {
        if (equals != std::string_view::npos) return TUsageError{"option " + QuotedText(option) + " takes no value"};
        return TOption{name, {}};
    }
    if (equals != std::string_view::npos) return TOption{name, arg.substr(equals + 1)};
    if (next_ < args_.size()) return TOption{name, args_[next_++]};
    return TUsageError{"option " + QuotedText(option) + " needs a value"};
}
