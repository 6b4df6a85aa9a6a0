#pragma once

#include "ui/desktop/QtTranslations.h"

// What every program that shows the window or its chart sets up around its
// QApplication: the program itself, the picture tools and the test suites.
namespace appsetup {

// Before the QApplication is built: the offscreen platform unless the
// environment names one, for programs that draw without a screen.
void PreferOffscreenPlatform();

// After the QApplication is built and before the first widget: the design's
// fonts mapped to their stand-ins, the application's name ("Lumetta", the
// caption of its boxes) and desktop entry, and Qt's own texts (edit menus,
// standard buttons, file dialogs) in the language of the user's locale,
// installed for as long as the returned object lives.
[[nodiscard]] TQtTranslations PrepareApplication();

} // namespace appsetup
