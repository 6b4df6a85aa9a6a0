// Any bytes as the text of an input field, read with ".", "," and a two-byte
// separator: the reader accepts exactly the grammar, gives the correctly
// rounded value or the overflow fault, names a rejected text exactly, and a
// value it gives comes back from its result text rounded as the result
// fields round (six decimals, or 15 significant digits from 1e18 on).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "cell/FloatingPointFault.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/NumberGrammar.h"
#include "fuzz/ReferenceFormat.h"
#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"

namespace {

using fuzz::Require;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The value of a text, or nothing on the overflow fault; a conversion error
// is checked here and reported as `rejected`.
std::optional<double> Read(std::string_view text, std::string_view separator, bool& rejected)
{
    rejected = false;
    try {
        return ParseNumber(text, separator);
    } catch (const EConvertError& e) {
        Require(e.Text() == text, "the conversion error names the text exactly as typed");
        rejected = true;
    } catch (const EFloatingPointFault& e) {
        Require(e.Kind() == TFaultKind::Overflow, "the only fault of reading is overflow");
    }
    return std::nullopt;
}

void CheckRoundTrip(double value, std::string_view separator)
{
    const std::string text = FormatResult(value, separator);
    Require(MatchNumberGrammar(text, separator).has_value(), "a result text is in the input grammar");

    // What the rounded text stands for, read by the C library.
    const double expected = std::strtod(ReferenceFormat(value, ".").c_str(), nullptr);
    bool rejected = false;
    const std::optional<double> back = Read(text, separator, rejected);
    Require(!rejected, "a result text is read back");
    if (std::isinf(expected)) {
        // Only the E form of the largest doubles rounds past the double range.
        Require(!back.has_value(), "a result text beyond the double range overflows");
        return;
    }
    Require(back.has_value() && SameBits(*back, expected), "a value comes back rounded as the result fields round");
}

void Check(std::string_view text, std::string_view separator)
{
    const std::optional<TNumberPieces> pieces = MatchNumberGrammar(text, separator);
    bool rejected = false;
    const std::optional<double> value = Read(text, separator, rejected);
    if (!pieces) {
        Require(rejected, "a text outside the grammar is rejected");
        return;
    }
    Require(!rejected, "a text in the grammar is accepted");

    const double reference = ReferenceValue(*pieces);
    if (std::isinf(reference)) {
        Require(!value.has_value(), "a magnitude beyond the double range overflows");
        return;
    }
    Require(value.has_value(), "a magnitude within the double range does not overflow");
    Require(SameBits(*value, reference), "an accepted text gives its correctly rounded value, sign of zero included");
    CheckRoundTrip(*value, separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view separator : {".", ",", "\u066B"}) Check(text, separator);
    return 0;
}
