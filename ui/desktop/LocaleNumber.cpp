/*
 * Both overloads end in one replacement over the whole text: with a comma, "0.5 1.25" becomes "0,5
 * 1,25".
 */
#include "ui/desktop/LocaleNumber.h"

namespace localenumber {

QString WithSeparator(QString text, const QString& decimalSeparator) { return text.replace(u'.', decimalSeparator); }

QString WithSeparator(const std::string& text, const QString& decimalSeparator)
{
    return WithSeparator(QString::fromStdString(text), decimalSeparator);
}

} // namespace localenumber
