#include "ui/desktop/AppBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace appboxes {

QString ExceptionText(std::string_view message)
{
    QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    // Compared as a code point, so a character outside the BMP counts once.
    const QList<uint> codePoints = text.toUcs4();
    if (!codePoints.isEmpty() && codePoints.back() > U'.') text += u'.';
    return text;
}

namespace {

QRect AvailableGeometry(const QWidget& window)
{
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame of a window that has been shown, as the window manager drew it.
QMargins KnownFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry(), client = window.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// The window's own frame once it has one, else that of a visible decorated
// window of the application, else none.
QMargins FrameOf(const QWidget& window)
{
    const QMargins own = KnownFrame(window);
    if (!own.isNull()) return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = other->windowType();
        if (other == &window || !other->isVisible() || (type != Qt::Window && type != Qt::Dialog)) continue;
        const QMargins borrowed = KnownFrame(*other);
        if (!borrowed.isNull()) return borrowed;
    }
    return {};
}

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // The text may quote user input such as "<b>"; it is never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

QPoint CentredFramePosition(const QRect& available, QSize size, const QMargins& frame)
{
    const QSize outer = size.grownBy(frame);
    return QPoint(available.x() + (available.width() - outer.width()) / 2,
                  available.y() + (available.height() - outer.height()) / 2);
}

void CentreOnScreen(QWidget& window)
{
    // move() places the frame: before the first showing it says where the
    // frame goes, afterwards Qt converts through the frame it knows.
    window.move(CentredFramePosition(AvailableGeometry(window), window.size(), FrameOf(window)));
}

void ShowException(const std::exception& error) { ShowExceptionMessage(error.what()); }

void ShowExceptionMessage(std::string_view message) { ShowBox(QMessageBox::Critical, ExceptionText(message)); }

void ShowWarning(const QString& text) { ShowBox(QMessageBox::Warning, text); }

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
    message->setMaximumWidth(AvailableGeometry(box).width() / 2);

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
    CentreOnScreen(box);
    box.exec();
}

} // namespace appboxes
