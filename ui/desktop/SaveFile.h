#pragma once

#include <QByteArray>
#include <QString>

// Writes `contents` to `path` through a temporary file in the same folder
// that is renamed over `path` only once everything is written, so that a
// failure (no permission, disk full) never leaves a half-written file under
// that name. Returns the reason of a failure, or an empty string.
QString SaveFileAtomically(const QString& path, const QByteArray& contents);

// SaveFileAtomically, and on failure the warning box that names the file (as
// the user knows it) and the reason; true when the file was written.
bool SaveFileOrWarn(const QString& path, const QByteArray& contents);
