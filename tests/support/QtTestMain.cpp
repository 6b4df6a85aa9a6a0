// main() for GoogleTest suites that need a QApplication. Runs offscreen
// unless the environment chooses a platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/ApplicationSetup.h"

int main(int argc, char** argv)
{
    appsetup::PreferOffscreenPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    appsetup::PrepareApplication();
    return RUN_ALL_TESTS();
}
