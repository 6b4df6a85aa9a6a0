#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"
#include "cell/SweepFigures.h"

// What a fit of a measured curve found, as every report of it shows it.

// The five fitted parameters, in the window's field order (S and T are given).
enum class TFitted { Jo, Jph, Rs, Rsh, n };
inline constexpr std::size_t kFittedCount = 5;
inline constexpr std::array<TFitted, kFittedCount> kFittedParameters = {TFitted::Jo, TFitted::Jph, TFitted::Rs,
                                                                         TFitted::Rsh, TFitted::n};

constexpr std::size_t FittedIndex(TFitted parameter) { return static_cast<std::size_t>(parameter); }
// Its place among the window's seven fields.
constexpr std::size_t FieldOf(TFitted parameter) { return FittedIndex(parameter) + 1; }

inline constexpr std::array<std::string_view, kFittedCount> kFittedNames = {
    kParameterNames[FieldOf(TFitted::Jo)], kParameterNames[FieldOf(TFitted::Jph)], kParameterNames[FieldOf(TFitted::Rs)],
    kParameterNames[FieldOf(TFitted::Rsh)], kParameterNames[FieldOf(TFitted::n)]};
inline constexpr std::array<std::string_view, kFittedCount> kFittedUnits = {
    kParameterUnits[FieldOf(TFitted::Jo)], kParameterUnits[FieldOf(TFitted::Jph)], kParameterUnits[FieldOf(TFitted::Rs)],
    kParameterUnits[FieldOf(TFitted::Rsh)], kParameterUnits[FieldOf(TFitted::n)]};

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

struct TFitSummary {
    TCellParameters parameters{}; // the fitted cell; S and T as given
    std::array<TEstimate, kFittedCount> estimates{};
    std::size_t pointCount = 0;
    double rmsResidual = 0;            // [A], sqrt(Σr²/N), r = fitted − measured current
    double maxResidual = 0;            // [A], largest |r|
    std::vector<std::string> warnings; // one line each, without a final period
};

inline const TEstimate& EstimateOf(const TFitSummary& summary, TFitted parameter)
{
    return summary.estimates[FittedIndex(parameter)];
}

// The figures a user compares: the window's Voc, Isc, Pmax and FF.
inline constexpr std::array<TFigure, 4> kCheckedFigures = {TFigure::Voc, TFigure::Isc, TFigure::Pmax, TFigure::FF};

// Values in kCheckedFigures order; nothing where a figure cannot be had.
using TCheckedValues = std::array<std::optional<double>, kCheckedFigures.size()>;

struct TFitCheck {
    TCheckedValues data; // read from the measured points by the sweep's rules
    TCheckedValues fit;  // reported by the window's sweep of the fitted cell
    // Why the sweep of the fitted cell gave no figures: the window's message
    // for a parameter it refuses, a floating-point fault or the work limit.
    std::optional<std::string> sweepProblem;
};
