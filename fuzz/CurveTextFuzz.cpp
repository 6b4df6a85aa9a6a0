// Any bytes as a measured curve's file, through the reader lumetta-fit and
// the window share (fit/CurveText.h), under three sets of options: the
// defaults; the source sign with "," as the decimal separator; and the
// defaults with small caps (8 points, 16 lines, lines of 40 bytes), so that
// inputs of a few hundred bytes reach every cap. Under each:
//   - the bytes give points or a refusal, nothing else;
//   - every point read is finite;
//   - there are no more points than the cap;
//   - a refusal's English text (what lumetta-fit prints) is one line of
//     printable UTF-8, no longer than kMessageBytes;
//   - the same bytes read again, and read as a stream, give the same points
//     bit for bit, or the same refusal.
// The input is the file's bytes as they are: each corpus file is a curve
// file, and can be given to lumetta-fit as it is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "fit/CurveText.h"
#include "fit/FitError.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PrintableText.h"
#include "numbertext/TextQuoting.h"
#include "report/FitDiagnosticText.h"

namespace {

using fuzz::Require;

// The longest refusal text: the longest sentence around a quoted field
// (about 100 bytes), a line number of up to 20 digits, and the field as
// PrintableQuoted shows it: kQuotedCharacters code points of at most 8 bytes
// each (a two-byte control character as \xC2\x80), two quotes and "...".
constexpr std::size_t kMessageBytes = 100 + 20 + 8 * kQuotedCharacters + 5;

using TRead = std::variant<TCurvePoints, TFitRefusal>;

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const TRead& a, const TRead& b)
{
    if (a.index() != b.index()) return false;
    if (const auto* refusal = std::get_if<TFitRefusal>(&a)) return *refusal == std::get<TFitRefusal>(b);
    const TCurvePoints& p = std::get<TCurvePoints>(a);
    const TCurvePoints& q = std::get<TCurvePoints>(b);
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!SameBits(p[i].V, q[i].V) || !SameBits(p[i].I, q[i].I)) return false;
    }
    return true;
}

template <typename TReadFunction>
TRead Read(TReadFunction&& read)
{
    try {
        return read();
    } catch (const EFitError& e) {
        return e.Refusal();
    }
}

void Check(std::string_view bytes, const TCurveReadOptions& options)
{
    const TRead first = Read([&] { return ReadCurveText(bytes, options); });
    if (const auto* points = std::get_if<TCurvePoints>(&first)) {
        Require(points->size() <= options.pointLimit, "no more points than the cap");
        for (const TCurvePoint& p : *points) Require(std::isfinite(p.V) && std::isfinite(p.I), "every point is finite");
    } else {
        const std::string message = FitRefusalText(std::get<TFitRefusal>(first));
        Require(!message.empty() && message.size() <= kMessageBytes, "a refusal's text is there and within its cap");
        Require(fuzz::IsPrintableLine(message), "a refusal's text is one line of printable UTF-8");
    }
    Require(Same(first, Read([&] { return ReadCurveText(bytes, options); })),
            "the same bytes read again give the same");
    std::istringstream stream{std::string(bytes)};
    Require(Same(first, Read([&] { return ReadCurveStream(stream, options); })),
            "the same bytes read as a stream give the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, {});
    Check(bytes, {TCurrentSign::Source, ",", kCurvePointLimit, kCurveLineLimit, kCurveLineBytes});
    Check(bytes, {TCurrentSign::Load, ".", 8, 16, 40});
    return 0;
}
