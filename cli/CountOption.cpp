/*
 * Reads the count with std::from_chars and takes it only when the digits use up the whole text and
 * the value is in range, so an empty text, "4x" and a number too large for unsigned share one
 * error.
 */
#include "cli/CountOption.h"

#include <charconv>
#include <string>

#include "numbertext/TextQuoting.h"

std::variant<unsigned, TUsageError> CountOption(const TOption& option, unsigned most)
{
    const std::string_view text = option.value;
    unsigned count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error == std::errc{} && end == text.data() + text.size() && count >= 1 && count <= most) return count;
    return TUsageError{"option '--" + std::string(option.name) + "' needs a whole number from 1 to " +
                       std::to_string(most) + ", not " + QuotedText(text)};
}
