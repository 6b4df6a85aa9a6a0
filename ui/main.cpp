#include <QApplication>
#include <exception>
#include <memory>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/desktop/ApplicationSetup.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The design's fonts, the program's name, and Qt's own texts (edit menus,
    // standard buttons) in the user's language for the program's lifetime.
    const TQtTranslations translations = appsetup::PrepareApplication();
    // Owned here, outside the try block, so that whatever was built still
    // stands behind the exception box.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> aboutBox;
    try {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        form->show();
        form->OpenArguments(QApplication::arguments());
        QApplication::exec();
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
    }
    return 0;
}
