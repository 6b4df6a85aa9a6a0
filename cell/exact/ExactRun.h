#pragma once

// One cell or module run by the exact model (cell/exact/ExactCell.h) as
// lumetta-sweep --exact runs it: its range checked, its key points, and its
// curve at the voltages asked for.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/CellRun.h"
#include "cell/SweepRecord.h"
#include "cell/exact/KeyPoints.h"

struct TExactRecord {
    TKeyPoints figures;
    // One point a voltage, in the order asked for, the module's V [V] and I
    // [A]; a voltage whose current lies beyond a double (only with Rs = 0,
    // far forward) has none.
    std::vector<TSweepRecord::TPoint> points;
};

// The first rule of the exact model that the parameters break, as one line of
// English without a final period; nothing when the model can compute them.
// The model needs physics alone, not the window's ranges, in field order:
// S > 0, Jo >= 0, Rs >= 0, Rsh > 0, n > 0 (n outside 1 … 2 is computed), T > 0;
// then S·Jo, S·Jph, n·k·T/q and 1 + Rs/Rsh within the doubles; and 1 to
// kMostSeriesCells cells in series. Jph may take any value (0 for a dark cell).
std::optional<std::string> ValidateExactParameters(const TCellParameters& p, int cells);

// Checks the range, then fills `record` with the key points and the curve at
// `voltages` [V] (none when empty). A cell out of range is an Invalid
// failure with ValidateExactParameters' message, and `record` is left as it
// was; the exact model raises no fault and has no work limit. Touches nothing
// but its arguments, so cells may run on any thread.
std::optional<TCellFailure> RunExactCell(const TCellParameters& p, int cells, std::span<const double> voltages,
                                         TExactRecord& record);
