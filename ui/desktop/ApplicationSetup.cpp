/*
 * Adjusts Qt's global state on either side of the QApplication's construction.
 */
#include "ui/desktop/ApplicationSetup.h"

#include <QApplication>

#include "ui/desktop/DesignFonts.h"

namespace appsetup {

void PreferOffscreenPlatform()
{
    // An empty variable counts as unset, and a platform already named is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

TQtTranslations PrepareApplication()
{
    designfonts::InstallSubstitutions();
    QApplication::setApplicationName(QStringLiteral("Lumetta"));
    QGuiApplication::setDesktopFileName(QStringLiteral("lumetta"));
    return TQtTranslations(QLocale());
}

} // namespace appsetup
