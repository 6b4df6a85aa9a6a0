#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <string>
#include <string_view>

#include "fit/Expected.h"
#include "fit/FitDiagnostics.h"

struct TCurvePoint {
    double V; // [V]
    double I; // [A], or [A/cm^2] where the curve's current is a density
};

// A curve's points. A deque grows without moving what it holds, so reading
// ten million points never needs room for two copies of them.
using TCurvePoints = std::deque<TCurvePoint>;

// The reader's bounds, so that no input, however large or endless, takes more
// than about 170 MB (16 bytes a point) or reads on without end.
inline constexpr std::size_t kCurvePointLimit = 10'000'000;
inline constexpr std::size_t kCurveLineLimit = 2 * kCurvePointLimit; // blank and skipped lines included
inline constexpr std::size_t kCurveLineBytes = 4096;                 // without the LF; a CR before it counts

// What a file's header named for its columns. Units are written as the
// reports write them, in ASCII: "mV", "uA", "mA/cm^2"; "" where the header
// named none (then volts and amperes).
struct TCurveColumns {
    std::string voltageUnit;
    std::string currentUnit;
    // The current column holds a current density, read in A/cm^2: the cell's
    // area S turns it into a current (fit/CurveReading.h).
    bool density = false;

    bool operator==(const TCurveColumns&) const = default;
};

// A curve as the file holds it: voltages in volts, currents in amperes (or
// densities in A/cm^2), scaled from the header's units, in the file's own
// sign convention and order.
struct TCurve {
    TCurvePoints points;
    TCurveColumns columns;
};

// The curve, or the reader's refusal (a reading kind of TFitRefusalKind).
using TCurveRead = TExpected<TCurve, TFitRefusal>;

struct TCurveReadOptions {
    std::size_t pointLimit = kCurvePointLimit;
    std::size_t lineLimit = kCurveLineLimit;
    std::size_t lineBytes = kCurveLineBytes;
};

// Reads a measured I-V curve: one point a line, voltage then current.
// Accepted around the points: blank lines, one header line before the first
// point (a line of which no field is a number), and the whole output of
// `lumetta-sweep --points --format csv` (its figure lines and the blank line
// after them), also with tabs for commas and decimal commas as the window
// copies it. CR LF line ends and a UTF-8 byte-order mark are accepted.
// Points keep the text's order.
//
// Columns and decimal marks follow one rule, whatever the machine's locale:
//   - A line is split at semicolons when it holds one; otherwise at tabs
//     when it holds one; otherwise at commas, unless the line also holds
//     blanks and every comma stands between two digits ("0,5 -0,003": then
//     the commas are decimal marks and runs of blanks split the line);
//     a line with none of these is split at runs of blanks. Around a
//     semicolon or comma, blanks are trimmed; tabs or blanks in a run count
//     as one.
//   - Numbers are ParseNumber's, with "." as the decimal mark, or "," in a
//     line the commas do not split. One file has one mark: a number written
//     with the other mark than an earlier number is refused
//     (MixedDecimalMarks), so that "1,000" is never read as 1 in a file whose
//     decimals are points. No mark ever groups thousands.
//   - A line the commas split into three or four whole numbers ("0,5,0,003")
//     is refused (AmbiguousComma): its commas may be decimal marks as well
//     as the columns' separator.
//
// Units: a header of two fields may name each column's unit in its last
// brackets ("U (mV)", "I [mA]"), after its first slash ("I / uA", "J/mA/cm2")
// or as the whole field ("mA"). Voltages: kV, V, mV, µV; currents: kA, A, mA,
// µA, nA, pA; densities: any of these currents per cm^2 or per m^2 (written
// "/cm^2", "/cm2", "/cm²", " cm^-2", " cm-2"), read in A/cm^2. µ may be
// written u, the micro sign (UTF-8 or Latin-1) or Greek mu; the words volt,
// amp and ampere (in any case, also plural and with kilo, milli, micro, nano
// or pico) are taken too. Any other unit is refused with its name
// (UnknownUnit), as is a voltage unit over the current or the other way.
//
// Refusals: a control character or NUL (not text, or UTF-16 named as such),
// a line longer than `lineBytes`, more than `lineLimit` lines or `pointLimit`
// points, a line without exactly two fields, a field that is not a finite
// number (with its line), an unknown unit, an ambiguous comma, mixed decimal
// marks.
TCurveRead ReadCurveText(std::string_view text, const TCurveReadOptions& options = {});

// The same from a stream, read in blocks as it comes: memory stays within
// the bounds above whatever the stream holds or however long it runs.
// `name` is the file's name for a read error, "" for standard input.
TCurveRead ReadCurveStream(std::istream& in, const TCurveReadOptions& options = {}, const std::string& name = "");

// The same from the file at `path`; refused when it is a directory or cannot
// be opened or read (with errno).
TCurveRead ReadCurveFile(const std::string& path, const TCurveReadOptions& options = {});
