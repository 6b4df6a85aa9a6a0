#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/ExitStatus.h"
#include "cli/OptionTokenizer.h"

// How both programs end: the whole output in one piece, or one message.

// Writes `text` to `out` and flushes it. Success, or OutputError after
// "<program>: cannot write the output" on `err`.
TExitStatus WriteOutput(std::ostream& out, std::ostream& err, std::string_view program, const std::string& text);

// For --help, `helpText()` on `out`; for --version, "<program> <version>";
// nothing for a command that runs the program.
std::optional<TExitStatus> WriteHelpOrVersion(TCommand command, std::ostream& out, std::ostream& err,
                                              std::string_view program, const std::function<std::string()>& helpText);

// "<program>: <reason>" and the usage line on `err`; Usage.
TExitStatus WriteUsageError(std::ostream& err, std::string_view program, const TUsageError& usage,
                            std::string_view usageLine);

// Runs `convert`. When a text it reads is not a number or lies beyond the
// double range, writes the window's message for it on `err` and returns
// InputError; otherwise nothing.
std::optional<TExitStatus> ConvertOrReport(std::ostream& err, const std::function<void()>& convert);

// The command line `parse` made of the arguments, or the status the program
// ends with at once: after a usage error, or after answering --help or
// --version.
template <typename TLine>
std::variant<TLine, TExitStatus>
CommandLineOrEnd(std::variant<TLine, TUsageError> parsed, std::ostream& out, std::ostream& err,
                 std::string_view program, std::string_view usageLine, const std::function<std::string()>& helpText)
{
    if (const auto* usage = std::get_if<TUsageError>(&parsed)) return WriteUsageError(err, program, *usage, usageLine);
    TLine& line = std::get<TLine>(parsed);
    if (const std::optional<TExitStatus> answered = WriteHelpOrVersion(line.command, out, err, program, helpText)) {
        return *answered;
    }
    return std::move(line);
}
