#pragma once

#include <functional>
#include <vector>

#include <QString>

// Label steps and label texts of a chart axis, free of any painter so that
// they can be checked on their own. Steps run through 1, 2, 5, 10, 20, 50 …
// times a power of ten.

// The smallest step of that sequence above `step`; +∞ past the double range.
double NextLabelStep(double step);

// The largest step of that sequence not above `value` (> 0).
double LabelStepAtOrBelow(double value);

// How many multiples of `step` lie in [minimum, maximum], ends included, as a
// double because far-off ranges and tiny steps make it astronomically large;
// NaN when the inputs give no count.
double LabelCount(double minimum, double maximum, double step);

// The multiples of `step` from the largest one not above `maximum` down to
// `minimum`, both ends included (within 1e-9 of a step, so that 0.005 counts
// as a multiple of 0.001). Empty when there would be more than `limit`.
std::vector<double> LabelValues(double minimum, double maximum, double step, int limit);

// The step for an axis `lengthPx` pixels long: start at `increment` (or, when
// it is 0, at the finest step of the sequence) and move up the sequence while
// neighbouring labels overlap, each label taking its own size along the axis
// (from `labelSizePx`, given the label's value) plus 10 %. Returns 0 when the
// range is empty or not finite.
double ChooseLabelStep(double minimum, double maximum, double increment, double lengthPx,
                       const std::function<double(double)>& labelSizePx);

// The separators a label pattern's "." and "," stand for: the locale's
// decimal separator and its digit-group separator (empty: no grouping).
struct TLabelSeparators {
    QString decimal = QStringLiteral(".");
    QString group = QStringLiteral(",");
};

// The "#,##0.###" pattern: at most three decimals, trailing zeros dropped,
// the group separator between thousands, "-" only when the rounded value is
// not zero. From a magnitude of 1e18 on, the E form of the result fields
// keeps it short.
QString FormatAxisLabel(double value, const TLabelSeparators& separators = {});
