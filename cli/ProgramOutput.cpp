/*
 * Writes what a program says as it ends and picks the matching exit status. The optional results
 * are empty when the program should carry on, and otherwise hold the status to end with.
 */
#include "cli/ProgramOutput.h"

#include "cell/FloatingPointFault.h"
#include "numbertext/ConvertError.h"

TExitStatus WriteOutput(std::ostream& out, std::ostream& err, std::string_view program, const std::string& text)
{
    // The flush comes before the test because a failed write of buffered text may show in the
    // stream's state only then.
    out << text << std::flush;
    if (out) return TExitStatus::Success;
    err << program << ": cannot write the output\n";
    return TExitStatus::OutputError;
}

std::optional<TExitStatus> WriteHelpOrVersion(TCommand command, std::ostream& out, std::ostream& err,
                                              std::string_view program, const std::function<std::string()>& helpText)
{
    switch (command) {
    case TCommand::Run: return std::nullopt;
    case TCommand::Help: return WriteOutput(out, err, program, helpText());
    case TCommand::Version: return WriteOutput(out, err, program, std::string(program) + " " LUMETTA_VERSION "\n");
    }
    return std::nullopt;
}

TExitStatus WriteUsageError(std::ostream& err, std::string_view program, const TUsageError& usage,
                            std::string_view usageLine)
{
    err << program << ": " << usage.reason << '\n' << usageLine << '\n';
    return TExitStatus::Usage;
}

std::optional<TExitStatus> ConvertOrReport(std::ostream& err, const std::function<void()>& convert)
{
    // Both kinds of error end as InputError; an exception of another type passes through to the
    // caller. Whatever `convert` had stored before the throw stays as it is.
    try {
        convert();
    } catch (const EConvertError& error) {
        err << error.what() << '\n';
        return TExitStatus::InputError;
    } catch (const EFloatingPointFault& error) { // a number beyond the double range
        err << error.what() << '\n';
        return TExitStatus::InputError;
    }
    return std::nullopt;
}
