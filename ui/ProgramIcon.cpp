#include "ui/ProgramIcon.h"

// An XPM image is C source: compiled in, nothing to load at run time.
#include "ui/resources/lumetta.xpm"

QPixmap ProgramIconPixmap()
{
    return QPixmap(lumetta_xpm);
}
