#pragma once

#include <string>

#include "cell/SweepRecord.h"
#include "cell/exact/ExactRun.h"
#include "report/OutputFormat.h"

// The whole output of a successful sweep in one of the three formats. Figure
// texts are the window's (FormatResult with "."); an unreported figure is "-"
// in text, an empty cell in csv and an absent key in json. With `points`, the
// solved points follow as V [V] and I [A] with 17 significant digits, which
// read back to the same doubles.
//
// text: one line per figure as the window labels it, "Voc  = 0.66 [V]"; with
//       points, a blank line, the header "V [V]  I [A]" and a line a point.
// csv:  a header "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]" and
//       one line of figures; with points, a blank line, the header
//       "V [V],I [A]" on line 4 and a line a point. LF line ends, ASCII only.
// json: one object with "units" (every figure, V and I), "figures" (texts as
//       strings) and, with points, "points": [{"V": number, "I": number}, ...].
std::string FormatSweepReport(const TSweepRecord& record, TOutputFormat format, bool points);

// The whole output of lumetta-sweep --exact for one cell or module, laid out
// as FormatSweepReport's: the exact model's figures Voc [V], Isc [A], Vmp
// [V], Imp [A], Pmax [W], FF and u [%] (ExactFigureText.h), each in its
// shortest text that reads back to the same double, and with `points` the
// record's points as above. A figure the model does not give is "-" in
// text, an empty cell in csv and an absent key in json.
//
// text: "Voc  = 0.66236… [V]", one line a figure, then the points as above.
// csv:  "Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%]", the figures, and
//       with points a blank line, "V [V],I [A]" on line 4 and a line a point.
// json: "units", "figures" with numbers as values, and with points "points".
std::string FormatExactReport(const TExactRecord& record, TOutputFormat format, bool points);
