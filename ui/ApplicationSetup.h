#pragma once

// What every program that shows the window or its chart sets up around its
// QApplication: the program itself, the picture tools and the test suites.
namespace appsetup {

// Before the QApplication is built: the offscreen platform unless the
// environment names one, for programs that draw without a screen.
void PreferOffscreenPlatform();

// After the QApplication is built and before the first widget: the design's
// fonts mapped to their stand-ins, and the application's name ("Lumetta",
// the caption of its boxes) and desktop entry.
void PrepareApplication();

} // namespace appsetup
