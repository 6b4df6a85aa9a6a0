#include "numbertext/ConvertError.h"

#include <utility>

namespace {

// what() is read as a C string, so a NUL inside the quoted text would cut the
// message short; it is shown as U+FFFD instead.
std::string Printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\0')
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
    return out;
}

} // namespace

EConvertError::EConvertError(std::string text) : text_(std::move(text))
{
    message_.reserve(text_.size() + 48);
    message_.append("'").append(Printable(text_)).append("' は浮動小数点数ではありません");
}
