// main() for GoogleTest suites that need a QApplication. Runs offscreen
// unless the environment chooses a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/DesignFonts.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    designfonts::InstallSubstitutions();
    return RUN_ALL_TESTS();
}
