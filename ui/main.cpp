#include <QApplication>
#include <exception>
#include <memory>

#include "ui/AppBoxes.h"
#include "ui/ApplicationSetup.h"
#include "ui/QtTranslations.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Qt's own texts (edit menus, standard buttons) in the user's language.
    const TQtTranslations translations;
    // Owned here, outside the try block, so that whatever was built still
    // stands behind the exception box.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> aboutBox;
    try {
        appsetup::PrepareApplication();
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        aboutBox = std::make_unique<TAboutBox>();
        AboutBox = aboutBox.get();
        form->show();
        QApplication::exec();
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
    }
    return 0;
}
