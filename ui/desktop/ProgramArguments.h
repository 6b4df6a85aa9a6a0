#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The measured curve `lumetta FILE` opens (as the desktop's "Open with"
// starts it, Exec=lumetta %f): the first argument after the program's name,
// once Qt has taken its own options (-platform, -style, ...); a "--" before
// it ends the options, so that a file named like an option opens too.
// Further arguments are left alone.
std::optional<QString> MeasuredFileArgument(const QStringList& arguments);
