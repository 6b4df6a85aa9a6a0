#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/CellParameters.h"
#include "fit/CurveText.h"
#include "report/FitSummary.h"

// A fit's summary with the points it was made from: sorted by voltage, in
// the load convention, and the least-squares solver's iterations.
struct TFitResult : TFitSummary {
    std::vector<TCurvePoint> points;
    int iterations = 0;
};

// Fits Jo, Jph, Rs, Rsh and n to the points, for the given area S [cm^2] and
// temperature T [K], from a fixed initial estimate: the same points always
// give the same result. The points may come in any order; they are sorted by
// voltage. Throws EFitError: BadData for fewer than 6 points, two points at
// one voltage, a current that falls as the voltage rises (the source sign
// convention read as load), no point below zero current, none with V > 0
// and I < 0, a curve without diode turn-on (flat, or a straight line), or
// parameters the data cannot tell apart; NotConverged when the least-squares
// solver stops short of a minimum.
TFitResult FitCurve(std::vector<TCurvePoint> points, double S, double T);

// The current [A] of the continuous single-diode equation at V [V] for the
// cell (S > 0, T > 0, n > 0, Rs >= 0, Rsh > 0 or +∞), through the Lambert W
// function: the curve the fit compares with the data.
double ModelCurrent(const TCellParameters& p, double V);

// The end of the window's range 1 ... 2 that a fitted n just outside it
// reaches within its 95 % interval, or lies within 1e-6 of; nothing when n
// lies inside the range or far from it.
std::optional<double> NearestIdealityEnd(const TEstimate& n);
