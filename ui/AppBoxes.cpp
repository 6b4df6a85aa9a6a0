#include "ui/AppBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace appboxes {

QString ExceptionText(std::string_view message)
{
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Compared as a code point, so a character outside the BMP counts once.
    const QList<uint> codePoints = text.toUcs4();
    if (!codePoints.isEmpty() && codePoints.back() > U'.') text += u'.';
    return text;
}

void ShowException(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    ExceptionText(error.what()), QMessageBox::Ok, QApplication::activeWindow());
    // The message may quote user input such as "<b>"; it is never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace appboxes
