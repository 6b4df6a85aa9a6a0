#pragma once

#include <cstddef>
#include <optional>

#include "cell/CellParameters.h"
#include "fit/CurveText.h"
#include "fit/FitSummary.h"

// A fit's summary with the points it was made from: sorted by voltage (and
// by current at one voltage), in the load convention, the least-squares
// iterations, and the evaluations of the model at one point that the fit
// took from its work limit (at most TFitLimits::evaluationsPerPoint times
// the points).
struct TFitResult : TFitSummary {
    TCurvePoints points;
    int iterations = 0;
    std::size_t evaluations = 0;
};

// What the fit takes as known.
struct TFitGiven {
    double S = 0.5; // cell area [cm^2], > 0
    double T = 300; // temperature [K], > 0
    int cells = 1;  // identical cells in series the curve was measured on, ≥ 1
};

// The fit's work limit: the model is evaluated at most this many times per
// point, over every stage of one fit, whatever the data. An ordinary fit
// takes 10 to 30. A fit that reaches the limit ends with the NotConverged
// refusal, so that any input ends after at most this many evaluations per
// point (a few milliseconds for a hundred points).
inline constexpr std::size_t kFitEvaluationsPerPoint = 500;

struct TFitLimits {
    std::size_t evaluationsPerPoint = kFitEvaluationsPerPoint;
};

// Fits Jo, Jph, Rs, Rsh and n to the points, for the given area, temperature
// and cells in series. The points must be finite; they may come in any order
// and repeat a voltage: every point is a residual. A module's voltages are
// divided among its cells, and the parameters found are one cell's
// (Rs and Rsh per cell; the module's are `cells` times them). A curve with no
// point where V > 0 and I < 0 is dark: Jph is held at 0 and the other four
// are fitted.
//
// The least-squares sum ends within a part in 10^13 of its minimum over
// Rs >= 0 and 1/Rsh >= 0, a minimum on a bound (Rs = 0, Rsh = ∞) included.
// The start comes from the curve's shape alone and there is no randomness:
// the same points always give the same result. Memory is the points and a
// few kilobytes; above 2048 points the fit first runs on an even selection
// of 2048 of them, then on all.
//
// Throws EFitError: fewer than 6 points, every point at one voltage, the same
// current at every point, a current that falls as the voltage rises (the
// source sign convention read as load), a lit curve with no generating point,
// a curve without diode turn-on (a straight line), parameters the data cannot
// tell apart, model currents beyond the double range at the start or a
// result some number of which no double holds (points at the edges of the
// double range, an absurd area or temperature); NotConverged at the work
// limit, or when no step lowers the sum.
TFitResult FitCurve(TCurvePoints points, const TFitGiven& given, const TFitLimits& limits = {});

// The current [A] of the continuous single-diode equation at V [V] for
// `cells` of the cell in series (S > 0, T > 0, n > 0, Rs >= 0, Rsh > 0 or
// +∞), through the Lambert W function: the curve the fit compares with the data.
double ModelCurrent(const TCellParameters& p, double V, int cells = 1);

// The end of the window's range 1 ... 2 that a fitted n just outside it
// reaches within its 95 % interval, or lies within 1e-6 of; nothing when n
// lies inside the range or far from it.
std::optional<double> NearestIdealityEnd(const TEstimate& n);
