#pragma once

#include <QFont>
#include <QRawFont>
#include <QString>
#include <QtEndian>

// The PostScript name (name ID 6 of the font file's 'name' table) of the face
// that `font` resolves to, e.g. "IPAPGothic"; empty when the file has none.
// Unlike the family name QFontInfo reports, which fontconfig gives in the
// language of the locale ("IPA Pゴシック" under ja_JP), it names the file
// itself, the same under every locale.
inline QString ResolvedFontName(const QFont& font)
{
    const QByteArray table = QRawFont::fromFont(font).fontTable("name");
    const auto u16 = [&table](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16{0};
    };
    const qsizetype records = u16(2), strings = u16(4);
    for (qsizetype i = 0; i < records; ++i) {
        const qsizetype record = 6 + 12 * i;
        const quint16 platform = u16(record), nameId = u16(record + 6);
        const qsizetype length = u16(record + 8), offset = strings + u16(record + 10);
        if (nameId != 6 || offset + length > table.size()) continue;
        const QByteArray bytes = table.mid(offset, length);
        if (platform == 1) return QString::fromLatin1(bytes); // Macintosh: one byte per character
        if (platform == 3) {                                  // Windows: UTF-16, big-endian
            QString name;
            for (qsizetype c = 0; c + 1 < bytes.size(); c += 2)
                name += QChar(qFromBigEndian<quint16>(bytes.constData() + c));
            return name;
        }
    }
    return {};
}
