// Saves pictures of the main window and the about box, drawn offscreen:
//   lumetta_render_window MAIN.png ABOUT.png
#include <QWidget>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

bool Save(QWidget& window, const char* path)
{
    window.show();
    return TPictureProgram::Save(window.grab(), path);
}

} // namespace

int main(int argc, char* argv[])
{
    const TPictureProgram program(argc, argv);
    if (argc != 3) return program.Usage("MAIN.png ABOUT.png");

    TForm1 form;
    TAboutBox aboutBox;
    return Save(form, argv[1]) && Save(aboutBox, argv[2]) ? 0 : 1;
}
