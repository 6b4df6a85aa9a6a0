#pragma once

#include <QIcon>
#include <QPixmap>

// The program's icon, 32 × 32 pixels in 16 colours: a solar cell under the
// sun with its I-V curve. The about box's picture; the desktop entry's
// icons (ui/resources/icons/) are made from the same file.
QPixmap ProgramIconPixmap();

// The window icon: the 32 × 32 picture and its 2, 4 and 8 times enlargements,
// each pixel a solid square, so that screens at a scale factor of 2 or more
// show it as sharp as at 1.
QIcon ProgramWindowIcon();
