// The first 8 bytes as a little-endian double, every bit pattern included:
// the result text has one of the allowed forms, never a negative zero, and is
// exactly the text of a separate reference rounding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/ReferenceFormat.h"
#include "numbertext/NumberText.h"

namespace {

using fuzz::Require;

// Fixed: at most 18 integer digits without leading zeros, up to six decimals
// without trailing zeros. E form: up to 15 significant digits without
// trailing zeros; the exponent runs from 18 to 308. `sep` is a regex atom.
std::regex FormPattern(const std::string& sep)
{
    return std::regex("INF|-INF|NAN"
                      "|-?(0|[1-9][0-9]{0,17})(" +
                      sep +
                      "[0-9]{0,5}[1-9])?"
                      "|-?[1-9](" +
                      sep + "[0-9]{0,13}[1-9])?E(1[89]|[2-9][0-9]|[12][0-9]{2}|30[0-8])");
}

void Check(double value, const char* separator, const std::regex& form)
{
    const std::string text = FormatResult(value, separator);
    Require(std::regex_match(text, form), "a result text has one of the allowed forms");
    Require(text != "-0", "zero is never signed");
    Require(text == ReferenceFormat(value, separator), "a result text is the reference rounding");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Shorter inputs are padded with zero bytes, longer ones cut, so that
    // every input the fuzzer tries is a double.
    double value = 0;
    if (size > 0) std::memcpy(&value, data, size < sizeof value ? size : sizeof value);

    static const std::regex period = FormPattern("\\.");
    static const std::regex comma = FormPattern(",");
    Check(value, ".", period);
    Check(value, ",", comma);
    return 0;
}
