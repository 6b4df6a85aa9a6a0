#pragma once

#include <QLocale>
#include <QTranslator>

// Qt's own texts (context menus of the edit fields, standard buttons, file
// dialogs) in the language of `locale`, from the translations installed with
// Qt. Installed into the application for the object's lifetime; a locale
// without a translation leaves Qt's English in place.
class TQtTranslations {
public:
    explicit TQtTranslations(const QLocale& locale = QLocale());
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};
