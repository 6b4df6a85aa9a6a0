#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// What an invocation asks for: the program's work, or --help or --version,
// which end the reading of the command line where they stand.
enum class TCommand { Run, Help, Version };

// A command line that cannot be read; `reason` is one line without newline.
struct TUsageError {
    std::string reason;
};

// One option a program knows, without its leading "--".
struct TOptionSpec {
    std::string_view name;
    bool takesValue;
};

// An option as given: its name, and its value when it takes one.
struct TOption {
    std::string_view name;
    std::string_view value;
};

// An argument that is not an option (a FILE; "-" is one).
struct TOperand {
    std::string_view text;
};

struct TArgumentsEnd {};

// Reads a command line in the style both programs share: "--name=value" or
// "--name value", where the argument after an option that takes a value is
// its value whatever it looks like ("--Jph -0.01"); "--name" alone for an
// option without one. With operands, "-" and arguments not starting with "-"
// are operands, and "--" makes every later argument one.
class TOptionTokenizer {
public:
    TOptionTokenizer(std::span<const std::string_view> args, std::span<const TOptionSpec> options, bool operands);

    // The next option or operand; TArgumentsEnd after the last; a usage
    // error for an unknown option, a missing value, a value given to an
    // option that takes none, and (without operands) any other argument.
    std::variant<TOption, TOperand, TArgumentsEnd, TUsageError> Next();

private:
    const TOptionSpec* Find(std::string_view name) const;

    std::span<const std::string_view> args_;
    std::span<const TOptionSpec> options_;
    bool operands_;
    bool optionsEnded_ = false;
    std::size_t next_ = 0;
};
