#include "ui/desktop/ProgramIcon.h"

// An XPM image is C source: compiled in, nothing to load at run time.
#include "ui/resources/lumetta.xpm"

QPixmap ProgramIconPixmap() { return QPixmap(lumetta_xpm); }

QIcon ProgramWindowIcon()
{
    const QPixmap design = ProgramIconPixmap();
    QIcon icon(design);
    for (int factor : {2, 4, 8})
        icon.addPixmap(design.scaled(design.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return icon;
}
