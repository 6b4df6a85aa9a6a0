/*
 * Picks one argument by position: {lumetta, --, -x} gives -x, and an empty argument counts as
 * none.
 */
#include "ui/desktop/ProgramArguments.h"

std::optional<QString> MeasuredFileArgument(const QStringList& arguments)
{
    qsizetype first = 1;
    if (first < arguments.size() && arguments[first] == QStringLiteral("--")) ++first;
    if (first >= arguments.size() || arguments[first].isEmpty()) return std::nullopt;
    return arguments[first];
}
