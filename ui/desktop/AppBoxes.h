#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <exception>
#include <string_view>

class QWidget;

// The application's message boxes. Each one is application-modal, takes the
// application's display name as its caption and returns when it is closed.
namespace appboxes {

// The exception box's text: the UTF-8 message, with "." appended when its
// last character sorts after "." (so the Japanese messages end in ".").
QString ExceptionText(std::string_view message);

// The application's exception box: stop icon, one OK button.
void ShowException(const std::exception& error);
// The same box for the message of an exception already caught.
void ShowExceptionMessage(std::string_view message);

// The plain message box for messages the user can act on: no icon, the text
// word-wrapped at half the screen's width, one "OK" button that Enter and Esc
// both press, centred on the screen.
void ShowMessage(const QString& text);

// Where a window's frame goes for the window to sit centred in `available`:
// its client area is `size` and the window manager's frame adds `frame`.
QPoint CentredFramePosition(const QRect& available, QSize size, const QMargins& frame);

// Moves a top-level window so that it shows centred on its screen, the first
// showing included. Before the first showing the window manager's frame is
// not known yet; the frame of another visible window stands in for it.
void CentreOnScreen(QWidget& window);

// A failure the user should know of, such as a file that could not be
// saved: warning icon, the text as plain text, one OK button.
void ShowWarning(const QString& text);

} // namespace appboxes
