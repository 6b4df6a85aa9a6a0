#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/SweepFigures.h"
#include "fit/CurveReading.h"
#include "fit/FitDiagnostics.h"
#include "fit/FittedParameters.h"

// What a fit of a measured curve found, as every report of it shows it.

// One parameter's estimate in the window's units (A/cm^2, Ω, none).
//
// determined: `value` is the least-squares value, `stderr` its standard
// error from the fit's covariance (scaled by the residual variance), and
// [low, high] the 95 % interval (Student's t with N − 5 degrees of freedom,
// in the unknown the fit uses: log Jo, Jph, Rs, 1/Rsh, log n; so Jo's and n's
// intervals are exp() of symmetric ones and Rsh's is the reciprocal of
// the conductance's, and Rs's stops at 0).
//
// not determined: the data leave the parameter open towards one end. Rsh:
// the shunt conductance's interval reaches 0, so Rsh may be infinite; `low`
// is a lower bound and `high` is +∞. Jo or n: the interval spans more than a
// factor of 10 either way; `high` is an upper bound. `value` is still the
// least-squares value (Rsh may be +∞) and is what the check evaluates.
//
// fixed: not fitted but held at `value` (Jph = 0 for a dark curve); stderr,
// low and high are 0 and `determined` is true.
struct TEstimate {
    double value = 0;
    double stderr = 0;
    double low = 0;
    double high = 0;
    bool determined = true;
    bool fixed = false;
};

// The one number that stands for an estimate where a single value is shown
// or typed: its value, or, when the data do not determine it, its bound at
// 95 % (Rsh's lower bound, Jo's or n's upper one). The reports print it, and
// the window's fields take it.
inline double ShownValue(const TEstimate& e)
{
    if (e.fixed || e.determined) return e.value;
    return std::isinf(e.high) ? e.low : e.high;
}

struct TFitSummary {
    TCellParameters parameters{}; // the fitted cell; S and T as given; per cell for a module
    std::array<TEstimate, kFittedCount> estimates{};
    // Cells in series the curve was measured on (1 for a single cell). The
    // parameters are one cell's; the module's Rs and Rsh are `cells` times
    // the cell's, with their errors and intervals.
    int cells = 1;
    TEstimate moduleRs;
    TEstimate moduleRsh;
    std::size_t pointCount = 0;
    std::size_t repeatedVoltages = 0; // distinct voltages with more than one point
    double rmsResidual = 0;           // [A], sqrt(Σr²/N), r = fitted − measured current
    double maxResidual = 0;           // [A], largest |r|
    std::vector<TFitWarning> warnings;
    // How the file's currents were taken (their sign, a density times S):
    // set by whoever read them, as FitCurve sees only the points.
    TCurveReading reading;
};

inline const TEstimate& EstimateOf(const TFitSummary& summary, TFitted parameter)
{
    return summary.estimates[FittedIndex(parameter)];
}

// The figures a user compares: the window's Voc, Isc, Pmax and FF.
inline constexpr std::array<TFigure, 4> kCheckedFigures = {TFigure::Voc, TFigure::Isc, TFigure::Pmax, TFigure::FF};

// Values in kCheckedFigures order; nothing where a figure cannot be had.
using TCheckedValues = std::array<std::optional<double>, kCheckedFigures.size()>;

// Why a checked figure is missing.
enum class TFigureGap {
    NoGeneratingPoint,      // data, every figure: no point with V > 0 and I < 0 (a dark curve)
    NoCurrentSignChange,    // data Voc: the current keeps its sign after the first generating point
    ZeroVoltageOutOfReach,  // data Isc: no point at or either side of 0 V, and none near enough
    NoInteriorPowerMaximum, // data Pmax: the largest power lies at the first or last point
    MissingFactor,          // FF: Voc, Isc or Pmax of the same column is missing
    BeyondDoubleRange,      // data: the points lie so far out that the figure is no double
    ModelCannotEvaluate,    // fit, every figure: the fitted cell lies outside the exact model's range
    ModelHasNone,           // fit: the fitted cell's exact curve has no such point
};

// Every gap, in declaration order (see kFitWarningKinds).
inline constexpr std::array kFigureGaps = {
    TFigureGap::NoGeneratingPoint,      TFigureGap::NoCurrentSignChange, TFigureGap::ZeroVoltageOutOfReach,
    TFigureGap::NoInteriorPowerMaximum, TFigureGap::MissingFactor,       TFigureGap::BeyondDoubleRange,
    TFigureGap::ModelCannotEvaluate,    TFigureGap::ModelHasNone,
};
static_assert(ListsEveryKindInOrder(kFigureGaps) &&
              static_cast<std::size_t>(TFigureGap::ModelHasNone) + 1 == kFigureGaps.size());

// One column of the check: each figure in kCheckedFigures order, and for
// each missing one, why. A gap is set exactly where a value is not.
struct TCheckedColumn {
    TCheckedValues values;
    std::array<std::optional<TFigureGap>, kCheckedFigures.size()> gaps;
};

// The figures of the data beside those of the fitted model, as data: the
// reports and the window word them.
struct TFitCheck {
    // From the measured points, as measurement practice reads them
    // (fit/PointFigures.h).
    TCheckedColumn data;
    // The fitted cell's exact key points (cell/exact/KeyPoints.h), for a
    // module the module's (its `cells` in series), so that they compare
    // with the data.
    TCheckedColumn fit;
    // A dark curve: no figure in either column (each gap NoGeneratingPoint).
    bool darkCurve = false;
};
