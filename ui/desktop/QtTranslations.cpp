#include "ui/desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtTranslations::TQtTranslations(const QLocale& locale)
{
    // qtbase holds the widgets' texts; the "qt" catalogue only points to it
    // and to modules this program does not use.
    loaded_ = translator_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded_) QCoreApplication::installTranslator(&translator_);
}

TQtTranslations::~TQtTranslations()
{
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
}
