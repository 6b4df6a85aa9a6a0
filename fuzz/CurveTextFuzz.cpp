// Any bytes as a measured curve's file, through the reader lumetta-fit and
// the window share (fit/CurveText.h), under two sets of options: the
// defaults, and small caps (8 points, 16 lines, lines of 40 bytes), so that
// inputs of a few hundred bytes reach every cap. Under each:
//   - the bytes give a curve or a refusal, nothing else;
//   - every point read is finite, and there are no more than the cap;
//   - a unit the header named is written as the reports write it (ASCII
//     letters and "/^2"), a density's per cm^2 or m^2;
//   - the curve taken for a fit (TakeCurrents: times an area, by the sign
//     rule auto) stays finite and no longer falls with the voltage;
//   - a refusal's English text (what lumetta-fit prints) is one line of
//     printable UTF-8, no longer than kMessageBytes;
//   - the same bytes read again, and read as a stream, give the same curve
//     bit for bit, or the same refusal.
// The input is the file's bytes as they are: each corpus file is a curve
// file, and can be given to lumetta-fit as it is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "fit/CurveReading.h"
#include "fit/CurveText.h"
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

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Same(const TCurveRead& a, const TCurveRead& b)
{
    if (a.HasValue() != b.HasValue()) return false;
    if (!a) return a.Error() == b.Error();
    const TCurvePoints& p = a->points;
    const TCurvePoints& q = b->points;
    if (p.size() != q.size() || !(a->columns == b->columns)) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!SameBits(p[i].V, q[i].V) || !SameBits(p[i].I, q[i].I)) return false;
    }
    return true;
}

bool IsReportUnit(const std::string& unit) { return unit.find_first_not_of("kmunpVA/c^2") == std::string::npos; }

void CheckCurve(TCurve curve, const TCurveReadOptions& options)
{
    Require(curve.points.size() <= options.pointLimit, "no more points than the cap");
    for (const TCurvePoint& p : curve.points)
        Require(std::isfinite(p.V) && std::isfinite(p.I), "every point is finite");
    const TCurveColumns& columns = curve.columns;
    Require(IsReportUnit(columns.voltageUnit) && IsReportUnit(columns.currentUnit), "units as the reports write them");
    Require(columns.density == (columns.currentUnit.ends_with("/cm^2") || columns.currentUnit.ends_with("/m^2")),
            "a density is per cm^2 or m^2");
    const TCurveReading reading = TakeCurrents(curve, TSignRule::Auto, 0.5);
    Require(reading.densityUnit == (columns.density ? columns.currentUnit : ""), "the reading names the density");
    for (const TCurvePoint& p : curve.points) Require(std::isfinite(p.I), "every current taken is finite");
    Require(!CurrentFalls(curve.points), "the sign rule leaves no falling curve");
}

void Check(std::string_view bytes, const TCurveReadOptions& options)
{
    const TCurveRead first = ReadCurveText(bytes, options);
    if (first) {
        CheckCurve(*first, options);
    } else {
        const std::string message = FitRefusalText(first.Error());
        Require(!message.empty() && message.size() <= kMessageBytes, "a refusal's text is there and within its cap");
        Require(fuzz::IsPrintableLine(message), "a refusal's text is one line of printable UTF-8");
    }
    Require(Same(first, ReadCurveText(bytes, options)), "the same bytes read again give the same");
    std::istringstream stream{std::string(bytes)};
    Require(Same(first, ReadCurveStream(stream, options)), "the same bytes read as a stream give the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes, {});
    Check(bytes, {8, 16, 40});
    return 0;
}
