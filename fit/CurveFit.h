#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/CellParameters.h"
#include "fit/CurveText.h"

// The five fitted parameters, in the window's field order.
enum class TFitted { Jo, Jph, Rs, Rsh, n };
inline constexpr std::size_t kFittedCount = 5;
inline constexpr std::array<TFitted, kFittedCount> kFittedParameters = {TFitted::Jo, TFitted::Jph, TFitted::Rs,
                                                                         TFitted::Rsh, TFitted::n};
inline constexpr std::array<std::string_view, kFittedCount> kFittedNames = {"Jo", "Jph", "Rs", "Rsh", "n"};
inline constexpr std::array<std::string_view, kFittedCount> kFittedUnits = {"A/cm^2", "A/cm^2", "ohm", "ohm", ""};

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
// least-squares value (Rsh may be +∞) and is what the check sweeps.
struct TEstimate {
    double value = 0;
    double stderr = 0;
    double low = 0;
    double high = 0;
    bool determined = true;
};

struct TFitResult {
    TCellParameters parameters{}; // the fitted cell; S and T as given
    std::array<TEstimate, kFittedCount> estimates{};
    std::vector<TCurvePoint> points; // as fitted: sorted by voltage, load convention
    double rmsResidual = 0;          // [A], sqrt(Σr²/N), r = fitted − measured current
    double maxResidual = 0;          // [A], largest |r|
    int iterations = 0;              // of the least-squares solver
    std::vector<std::string> warnings; // one line each, without a final period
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

const TEstimate& EstimateOf(const TFitResult& result, TFitted parameter);
