#include "ui/AppBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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

void ShowMessage(const QString& text)
{
    QDialog box(QApplication::activeWindow());
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* message = new QLabel(&box);
    message->setTextFormat(Qt::PlainText);
    message->setText(text);
    message->setWordWrap(true);
    const QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    message->setMaximumWidth(available.width() / 2);

    // Enter presses the default button; Esc rejects the dialog, which here is
    // the same as pressing it: the result is never read.
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(message);
    layout->addWidget(buttons, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Settle the final size first, so that the centring uses it.
    box.ensurePolished();
    layout->activate();
    box.adjustSize();
    box.move(available.center() - box.rect().center());
    box.exec();
}

} // namespace appboxes
