/*
 * Builds a kept curve's name by walking the parameters in field order and writing out those the
 * current fields do not match. Names and units are looked up by the same index, so both tables
 * must keep the order of the values.
 */
#include "ui/mainchart/CurveDifference.h"

#include <QStringList>

namespace {

// The units as the window's labels show them, "" for n.
const std::array<QString, kParameterCount> kUnits = {QStringLiteral("cm²"),   QStringLiteral("A/cm²"),
                                                     QStringLiteral("A/cm²"), QStringLiteral("Ω"),
                                                     QStringLiteral("Ω"),     QString(),
                                                     QStringLiteral("K")};

constexpr int kSignificantDigits = 6;

} // namespace

QString CurveDifferenceName(const TParameterValues& kept,
                            const std::array<std::optional<double>, kParameterCount>& current,
                            const QString& decimalSeparator)
{
    QStringList parts;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        // Compares the full doubles, not their rounded texts: a kept 0.5 against a current
        // 0.5000001 is listed, and reads "0.5". An empty field fails the first test and is listed
        // too.
        if (current[i] && *current[i] == kept[i]) continue;
        QString number = QString::number(kept[i], 'g', kSignificantDigits);
        // Done on the number alone, before the name and unit are joined to it, so that no other
        // period can be changed.
        number.replace(QLatin1Char('.'), decimalSeparator);
        QString part =
            QString::fromLatin1(kParameterNames[i].data(), static_cast<qsizetype>(kParameterNames[i].size())) +
            QStringLiteral(" = ") + number;
        if (!kUnits[i].isEmpty()) part += QLatin1Char(' ') + kUnits[i];
        parts << part;
    }
    return parts.isEmpty() ? QStringLiteral("入力値と同じ") : parts.join(QStringLiteral(", "));
}
