// main() for GoogleTest suites that need a QApplication. Runs offscreen
// unless the environment chooses a platform, and under a known locale
// whatever the machine's: C.UTF-8, or the one LUMETTA_TEST_LOCALE names for
// the suites that test the window under a named locale. The locale is put
// into the environment before QApplication reads it, so that Qt's system
// locale, the C library and fontconfig (which names fonts in the language of
// LC_ALL) all agree.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "ui/desktop/ApplicationSetup.h"
#include "ui/desktop/QtTranslations.h"

namespace {

// False, with a message, when the C library has no such locale.
bool UseLocale(const char* name)
{
    // LC_ALL outranks LANG and every LC_ variable; LANGUAGE and FC_LANG would
    // still choose the language of Qt's texts and of font names.
    setenv("LC_ALL", name, 1);
    unsetenv("LANGUAGE");
    unsetenv("FC_LANG");
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::fprintf(stderr, "locale %s is not installed here; `make deps` generates it\n", name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const char* named = std::getenv("LUMETTA_TEST_LOCALE");
    if (!UseLocale(named != nullptr && *named != '\0' ? named : "C.UTF-8")) return 1;
    appsetup::PreferOffscreenPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const TQtTranslations qtTexts = appsetup::PrepareApplication();
    return RUN_ALL_TESTS();
}
