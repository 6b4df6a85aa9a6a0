// Saves pictures of the main window and the about box, drawn offscreen:
//   lumetta_render_window MAIN.png ABOUT.png
#include <QApplication>
#include <QPixmap>
#include <cstdio>

#include "ui/desktop/ApplicationSetup.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

bool Save(QWidget& window, const char* path)
{
    window.show();
    if (window.grab().save(QString::fromLocal8Bit(path), "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", path);
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    appsetup::PreferOffscreenPlatform();
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MAIN.png ABOUT.png\n", argv[0]);
        return 2;
    }
    const TQtTranslations qtTexts = appsetup::PrepareApplication();

    TForm1 form;
    TAboutBox aboutBox;
    return Save(form, argv[1]) && Save(aboutBox, argv[2]) ? 0 : 1;
}
