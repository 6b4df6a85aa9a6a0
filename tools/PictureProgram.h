#pragma once

#include <QApplication>
#include <QPixmap>

#include "ui/desktop/QtTranslations.h"

class QWidget;

// A window's picture under a plain caption bar with its title, as a window
// manager frames it.
QPixmap WithCaption(QWidget& window);

// Two pictures side by side on white, `gap` pixels between and around them,
// their tops aligned.
QPixmap SideBySide(const QPixmap& left, const QPixmap& right, int gap);

// What every picture program of tools/ opens with: the offscreen platform
// unless the environment names one, the QApplication, and the application's
// set-up (the design's fonts, the program's name, Qt's own texts) for as long
// as the object lives, exactly as the program sets itself up. Build it first
// thing in main(); Qt's own options (-platform, -style, ...) are then taken
// out of `argc` and `argv`.
class TPictureProgram {
public:
    TPictureProgram(int& argc, char** argv);

    // Says how the program is called, "usage: PROGRAM arguments", on standard
    // error; returns the exit status of a wrong call, 2.
    int Usage(const char* arguments) const;

    // Writes `picture` as PNG to `path`; false, after saying so on standard
    // error, when it cannot.
    static bool Save(const QPixmap& picture, const char* path);

private:
    // Built before the application: the platform is chosen as it starts.
    struct TOffscreenByDefault {
        TOffscreenByDefault();
    };

    TOffscreenByDefault offscreen_;
    QApplication application_;
    TQtTranslations translations_;
    const char* program_;
};
