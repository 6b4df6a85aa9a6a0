#pragma once

#include <QString>
#include <exception>
#include <string_view>

// The application's message boxes. Each one is application-modal, takes the
// application's display name as its caption and returns when it is closed.
namespace appboxes {

// The exception box's text: the UTF-8 message, with "." appended when its
// last character sorts after "." (so the Japanese messages end in ".").
QString ExceptionText(std::string_view message);

// The application's exception box: stop icon, one OK button.
void ShowException(const std::exception& error);

// The plain message box for messages the user can act on: no icon, the text
// word-wrapped at half the screen's width, one "OK" button that Enter and Esc
// both press, centred on the screen.
void ShowMessage(const QString& text);

} // namespace appboxes
