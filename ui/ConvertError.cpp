/*
 * Quotes the offending text in the error's message.
 */
#include "ui/ConvertError.h"

#include <utility>

// text_ must be initialised before message_, which reads it.
EConvertError::EConvertError(std::string text)
    : text_(std::move(text)), message_("'" + text_ + "' は浮動小数点数ではありません")
{
}
