#include "fuzz/PrintableText.h"

#include <cstddef>

namespace fuzz {

bool IsPrintableLine(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence's length, its lead's value bits and the least value
        // that needs that length.
        std::size_t length = 1;
        char32_t value = lead, least = 0;
        if (lead >= 0xF0 && lead < 0xF8)
            length = 4, value = lead & 0x07u, least = 0x10000;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3, value = lead & 0x0Fu, least = 0x800;
        else if (lead >= 0xC0 && lead < 0xE0)
            length = 2, value = lead & 0x1Fu, least = 0x80;
        else if (lead >= 0x80)
            return false; // a continuation byte without a lead, or 0xF8 … 0xFF
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            value = (value << 6) | (next & 0x3Fu);
        }
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return false;
        if (value < 0x20 || (value >= 0x7F && value < 0xA0)) return false;
        i += length;
    }
    return true;
}

} // namespace fuzz
