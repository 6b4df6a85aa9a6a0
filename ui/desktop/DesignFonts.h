#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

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

// The design family and what may stand in for it wherever the file is read,
// best first, ending in a generic family: for kMincho `ＭＳ Ｐ明朝`,
// IPAPMincho, `Noto Serif CJK JP`, serif. Any other family alone.
QStringList FamilyWithFallbacks(const QString& family);

// That list as a CSS font-family value, names with spaces or other than ASCII
// letters in double quotes: "ＭＳ Ｐ明朝", IPAPMincho, "Noto Serif CJK JP", serif.
QString CssFontFamily(const QString& family);

} // namespace designfonts
