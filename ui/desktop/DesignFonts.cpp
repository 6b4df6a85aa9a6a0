/*
 * Keeps the design's family names in use while other fonts draw them: Qt's substitution table
 * serves the widgets, and a fallback list serves text written as CSS.
 */
#include "ui/desktop/DesignFonts.h"

namespace designfonts {

namespace {

const QString kGothicStandIn = QStringLiteral("IPAPGothic");
const QString kMinchoStandIn = QStringLiteral("IPAPMincho");

// A CSS family name that needs no quotes: ASCII letters and hyphens only.
bool IsPlainName(const QString& name)
{
    // The limit of 128 is needed because isLetter() also accepts kana and kanji.
    for (const QChar c : name)
        if (!(c.isLetter() && c.unicode() < 128) && c != u'-') return false;
    return !name.isEmpty();
}

} // namespace

void InstallSubstitutions()
{
    QFont::insertSubstitution(kGothic, kGothicStandIn);
    QFont::insertSubstitution(kMincho, kMinchoStandIn);
}

QFont Font(const QString& family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    return font;
}

QStringList FamilyWithFallbacks(const QString& family)
{
    if (family == kMincho)
        return {kMincho, kMinchoStandIn, QStringLiteral("Noto Serif CJK JP"), QStringLiteral("serif")};
    if (family == kGothic)
        return {kGothic, kGothicStandIn, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")};
    return {family};
}

QString CssFontFamily(const QString& family)
{
    QStringList names;
    // A generic name such as serif must stay without quotes, as CSS takes a quoted one for the
    // name of a real font.
    for (const QString& name : FamilyWithFallbacks(family))
        names << (IsPlainName(name) ? name : QStringLiteral("\"%1\"").arg(name));
    return names.join(QStringLiteral(", "));
}

} // namespace designfonts
