#pragma once

// What the tests of the window's Japanese texts share: the two decimal
// separators the texts are written with, and whether a text is Japanese.

#include <QRegularExpression>
#include <QString>

namespace japanesetext {

inline const QString kPoint = QStringLiteral(".");
inline const QString kComma = QStringLiteral(",");

// Whether `text` holds kana or kanji.
inline bool HasJapanese(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
}

} // namespace japanesetext
