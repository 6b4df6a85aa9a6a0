/*
 * Saves through QSaveFile and hands a failure on as text, which is empty on success.
 */
#include "ui/desktop/SaveFile.h"

#include <QDir>
#include <QSaveFile>

#include "ui/desktop/AppBoxes.h"

QString SaveFileAtomically(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(contents) != contents.size()) {
        // Read before cancelWriting(), which sets an error state of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    // Until commit() succeeds, a file already at the path keeps its old contents.
    if (!file.commit()) return file.errorString();
    return {};
}

bool SaveFileOrWarn(const QString& path, const QByteArray& contents)
{
    const QString failure = SaveFileAtomically(path, contents);
    if (failure.isEmpty()) return true;
    appboxes::ShowWarning(
        QStringLiteral("%1 に保存できませんでした。\n%2").arg(QDir::toNativeSeparators(path), failure));
    return false;
}
