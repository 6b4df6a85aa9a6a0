#pragma once

#include <QFont>

// The design's two font families. They do not exist on Linux; IPAPGothic and
// IPAPMincho have the same metrics and stand in for them through Qt's font
// substitution table, so the family names stay as designed.
namespace designfonts {

inline const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kMincho = QStringLiteral("ＭＳ Ｐ明朝");

// Maps both families to their stand-ins. Call once after QApplication exists
// and before the first widget is built; calling again is harmless.
void InstallSubstitutions();

// A font of the given family at a pixel height (the design uses 12 px).
QFont Font(const QString& family, int pixelSize = 12);

} // namespace designfonts
