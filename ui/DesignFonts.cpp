#include "ui/DesignFonts.h"

namespace designfonts {

void InstallSubstitutions()
{
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kMincho, QStringLiteral("IPAPMincho"));
}

QFont Font(const QString& family, int pixelSize)
{
    QFont font(family);
    // Pixels, unlike points, don't scale with the screen's DPI.
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace designfonts
