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

// The size along the axis, in pixels, of the label of `value` when the axis
// is labelled every `step`.
using TLabelSize = std::function<double(double value, double step)>;

// The step for an axis `lengthPx` pixels long: start at `increment` (or, when
// it is 0, at the finest step of the sequence) and move up the sequence while
// neighbouring labels overlap, each label taking its own size along the axis
// plus 10 % and, between neighbours, at least `gapPx` pixels (>= 0), or lie
// closer than neighbouring doubles at the range's ends. Returns 0 when the
// range is empty or not finite.
double ChooseLabelStep(double minimum, double maximum, double increment, double lengthPx, const TLabelSize& labelSizePx,
                       double gapPx = 0);

// The separators a label pattern's "." and "," stand for: the locale's
// decimal separator and its digit-group separator (empty: no grouping).
struct TLabelSeparators {
    QString decimal = QStringLiteral(".");
    QString group = QStringLiteral(",");
};

// How many decimals an axis's labels carry. Either way trailing zeros are
// dropped, the group separator stands between thousands, "-" appears only
// when the written value is not zero, and from a magnitude of 1e18 on the E
// form keeps a label short.
enum class TLabelPrecision {
    // At most three: the "#,##0.###" pattern. Labels finer than a thousandth
    // apart read alike.
    Thousandths,
    // As many as the step needs, so that no two labels read alike: 0.0005
    // gives 0.0025, 0.003, 0.0035. A step finer than a millionth gives the
    // E form with as many digits as the step needs (5E-8, 1E-7, 1.5E-7).
    ByStep,
};

// The decimal place of a step's last digit, the step written with at most
// six significant digits: 0.0005 gives -4, 0.25 gives -2, 200 gives 2.
int StepDigitPlace(double step);

// The "#,##0.###" pattern (TLabelPrecision::Thousandths); from a magnitude of
// 1e18 on, the E form of the result fields.
QString FormatAxisLabel(double value, const TLabelSeparators& separators = {});

// The label of `value` on an axis labelled every `step` (> 0), with the
// decimals `precision` asks for.
QString AxisLabelText(double value, double step, TLabelPrecision precision, const TLabelSeparators& separators = {});

// Labels of a logarithmic axis: one at every `decades`-th power of ten, the
// step running through 1, 2, 5, 10, 20 … decades.

// The finest decade step for an axis over minimum ... maximum (0 < minimum <
// maximum) `lengthPx` pixels long whose labels take `labelSizePx` each along
// it, plus 10 % and at least `gapPx` pixels (>= 0) between neighbours; 0 when
// the range is not such a range.
int ChooseDecadeStep(double minimum, double maximum, double lengthPx, double labelSizePx, double gapPx = 0);

// The exponents k, multiples of `decades`, whose 10^k lie in minimum ...
// maximum (within 1e-9 of a decade), from the largest down.
std::vector<int> DecadeExponents(double minimum, double maximum, int decades);

// The label of 10^exponent: 1E-9, 1E0, 1E3.
QString DecadeLabelText(int exponent);
