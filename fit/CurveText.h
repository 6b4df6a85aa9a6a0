#pragma once

#include <string_view>
#include <vector>

// Which way a file's currents count. Load: positive into the cell from the
// external circuit, this program's convention (generating quadrant V > 0,
// I < 0). Source: positive out of the cell, as most measurement rigs write.
enum class TCurrentSign { Load, Source };

struct TCurvePoint {
    double V;  // [V]
    double I;  // [A], load convention
    int line;  // 1-based line of the text it was read from
};

// Reads a measured I-V curve: one point a line, voltage then current,
// separated by a comma or by spaces and tabs, numbers as ParseNumber reads
// them with ".". Accepted around the points: blank lines, one header line
// before the first point (a line of which no field is a number), and the
// whole output of `lumetta-sweep --points --format csv` (its figure lines
// and the blank line after them). CR LF line ends and a UTF-8 byte-order
// mark are accepted. Points keep the text's order.
// Throws EFitError (BadData) naming the line of the first field that is not
// a finite number, and of a line without exactly two fields.
std::vector<TCurvePoint> ReadCurveText(std::string_view text, TCurrentSign sign);
