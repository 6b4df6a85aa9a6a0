#pragma once

#include <string_view>

namespace fuzz {

// True when `text` is valid UTF-8 (no overlong form, no surrogate, nothing
// beyond U+10FFFF) without a control character (C0, DEL, C1): one line a
// terminal shows as it is. Written apart from numbertext/TextQuoting.cpp's
// decoder so that the two can be compared.
bool IsPrintableLine(std::string_view text);

} // namespace fuzz
