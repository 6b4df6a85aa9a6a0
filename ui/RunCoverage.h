#pragma once

#include <QString>
#include <vector>

#include "cell/SweepFigures.h"
#include "cell/SweepRecord.h"

// Which voltages of a Run gave a point. The sweep reports each voltage's
// progress before its search and a point when the search finds one; the
// search walks the current upward in steps of 1e-8 A and gives up at 0.01 A,
// so a voltage without a point is one whose search reached that bound: its
// current lies above 0.01 A (or below where the walk started, or between two
// of its steps on a steep curve). A cell or module of more than about 10 mA
// loses its open circuit that way.
class TRunCoverage {
public:
    // A new Run begins.
    void Clear() { solved_.clear(); }
    // The next voltage's search begins.
    void OnVoltage() { solved_.push_back(false); }
    // That search found a point.
    void OnPoint()
    {
        if (!solved_.empty()) solved_.back() = true;
    }

    // Some voltage gave no point.
    bool Incomplete() const;
    // Some voltage before the first point, or after the last one, gave none;
    // both when no voltage gave a point.
    bool MissingBefore() const;
    bool MissingAfter() const;

private:
    std::vector<bool> solved_;
};

// The figures `run` did not report because some of its voltages gave no
// point (`coverage`), each of them where the rules of the figure needed a
// point there: Voc (and FF, Roc) when voltages after the last point gave
// none, so the current passed 0 A and 0.01 A between two voltages; Isc (and
// FF, Rsc) when no voltage above 0 V gave one; Roc or Rsc when the points
// on one side of 0 A or 0 V are missing; Pmax and u when no point came at
// all. A figure left blank by its own rule (Rsc of two equal currents, a Voc
// beyond the sweep's last voltage) is not among them.
std::vector<TFigure> FiguresBlankedBySearchBound(const TSweepRecord& run, const TRunCoverage& coverage);

// The tooltip of a result field that such a Run left blank: why, in
// Japanese, and where the exact figure is (フィットの結果, lumetta-sweep
// --exact).
QString SearchBoundToolTip(TFigure figure);
