#pragma once

#include <QString>
#include <string>

// Numbers are written with "." everywhere below the window (numbertext/,
// report/); the window shows them with the locale's decimal separator.
namespace localenumber {

// `text` with every "." written as `decimalSeparator` (",", or "." again).
// Meant for numbers and for tables of numbers whose other cells hold no ".".
QString WithSeparator(QString text, const QString& decimalSeparator);
QString WithSeparator(const std::string& text, const QString& decimalSeparator);

} // namespace localenumber
