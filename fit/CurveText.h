#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <string>
#include <string_view>

// Which way a file's currents count. Load: positive into the cell from the
// external circuit, this program's convention (generating quadrant V > 0,
// I < 0). Source: positive out of the cell, as most measurement rigs write.
enum class TCurrentSign { Load, Source };

struct TCurvePoint {
    double V; // [V]
    double I; // [A], load convention
};

// A curve's points. A deque grows without moving what it holds, so reading
// ten million points never needs room for two copies of them.
using TCurvePoints = std::deque<TCurvePoint>;

// The reader's bounds, so that no input, however large or endless, takes more
// than about 170 MB (16 bytes a point) or reads on without end.
inline constexpr std::size_t kCurvePointLimit = 10'000'000;
inline constexpr std::size_t kCurveLineLimit = 2 * kCurvePointLimit; // blank and skipped lines included
inline constexpr std::size_t kCurveLineBytes = 4096;                 // without the line end

struct TCurveReadOptions {
    TCurrentSign sign = TCurrentSign::Load;
    // The numbers' decimal separator: "." (then fields are separated by a
    // comma, or by blanks and tabs), or the locale's, such as "," (then by a
    // semicolon, or by blanks and tabs).
    std::string decimalSeparator = ".";
    std::size_t pointLimit = kCurvePointLimit;
    std::size_t lineLimit = kCurveLineLimit;
    std::size_t lineBytes = kCurveLineBytes;
};

// Reads a measured I-V curve: one point a line, voltage then current,
// numbers as ParseNumber reads them with the options' separator. Accepted
// around the points: blank lines, one header line before the first point (a
// line of which no field is a number), and the whole output of
// `lumetta-sweep --points --format csv` (its figure lines and the blank line
// after them), also with tabs for commas as the window copies it. CR LF line
// ends and a UTF-8 byte-order mark are accepted. Points keep the text's order.
//
// A header of two fields may name units in brackets or after a slash
// ("U (mV)", "I [mA]", "Current / uA"): mV for the voltage; mA, µA (also
// written μA or uA) and nA for the current. Their numbers are scaled to
// volts and amperes. Other units are taken as V and A, except a current
// density (a unit with "cm" or "m2"), which is refused.
//
// Throws EFitError with the refusal: a control character or NUL (not text,
// or UTF-16 named as such), a line longer than `lineBytes`, more than
// `lineLimit` lines or `pointLimit` points, a line without exactly two
// fields, a field that is not a finite number (with its line), a density.
TCurvePoints ReadCurveText(std::string_view text, const TCurveReadOptions& options = {});

// The same from a stream, read in blocks as it comes: memory stays within
// the bounds above whatever the stream holds or however long it runs.
// `name` is the file's name for a read error, "" for standard input.
TCurvePoints ReadCurveStream(std::istream& in, const TCurveReadOptions& options = {}, const std::string& name = "");

// The same from the file at `path`; refused when it is a directory or cannot
// be opened or read (with errno).
TCurvePoints ReadCurveFile(const std::string& path, const TCurveReadOptions& options = {});
