#pragma once

#include <QPixmap>

// The program's icon, 32 × 32 pixels in 16 colours: a solar cell under the
// sun with its I-V curve. Window icon and about box picture; the same file
// is installed as the desktop entry's icon.
QPixmap ProgramIconPixmap();
