#pragma once

#include <QString>
#include <vector>

#include "cell/exact/KeyPoints.h"

class TSweepRecord;

// A key point of a curve as the chart marks it: where (V [V], I [A], current
// into the cell) and what its hover text says.
struct TKeyMark {
    double V;
    double I;
    QString text;
};

// Isc, Voc and the maximum power point of a Run, from its figures as the
// result fields show them (numbers in that form, with `decimalSeparator`):
// Isc at 0 V, Voc at 0 A, the maximum at the point whose delivered power is
// the Pmax figure. A figure the Run left blank has no mark.
std::vector<TKeyMark> SweepKeyMarks(const TSweepRecord& run, const QString& decimalSeparator);

// The same three points of an exact model's curve (cell/exact/KeyPoints.h);
// an absent point has no mark.
std::vector<TKeyMark> ExactKeyMarks(const TKeyPoints& points, const QString& decimalSeparator);
