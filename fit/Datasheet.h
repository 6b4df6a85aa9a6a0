#pragma once

#include <array>
#include <optional>
#include <variant>

#include "cell/CellParameters.h"
#include "fit/DatasheetDiagnostics.h"

// The five parameters of one cell from a module's datasheet: Isc, Voc, Imp
// and Vmp at one temperature, the cells in series, and one more datum.
//
// The model is the window's, for N equal cells in series (cell/exact/
// ExactCell.h). Four conditions come from the points: I(0) = −Isc,
// I(Voc) = 0, I(Vmp) = −Imp and d(V·I)/dV = 0 at Vmp. The fifth datum picks
// one cell from the one-parameter family that meets them
// (fit/DatasheetFamily.h), whose members run from the largest n (where Rs
// reaches 0 or Rsh reaches ∞) down to n → 0.

// The default band gap of crystalline silicon and its relative slope.
inline constexpr double kSiliconBandGap = 1.121;           // [eV]
inline constexpr double kSiliconBandGapSlope = -0.0002677; // (dEg/dT)/Eg [1/K]

// The temperature coefficients of the module as the fifth datum. The model's
// dVoc/dT at the datasheet's temperature must be betaVoc, with Jph moving so
// that the model's dIsc/dT is alphaIsc, Jo as T³·exp(−Eg/(k·T)) with
// Eg(T) = bandGap·(1 + bandGapSlope·(T − Tref)), and n, Rs and Rsh fixed.
struct TTemperatureCoefficients {
    double betaVoc = 0;  // dVoc/dT of the module [V/K]
    double alphaIsc = 0; // dIsc/dT of the module [A/K]
    double bandGap = kSiliconBandGap;
    double bandGapSlope = kSiliconBandGapSlope;
};

// The ideality factor n of the cell as the fifth datum, > 0.
struct TIdealityDatum {
    double n = 1;
};

// The module's shunt resistance as the fifth datum [Ω], > 0.
struct TShuntDatum {
    double Rsh = 0;
};

using TFifthDatum = std::variant<TTemperatureCoefficients, TIdealityDatum, TShuntDatum>;

// A datasheet's temperature: 25 °C.
inline constexpr double kDatasheetTemperature = 298.15; // [K]

struct TDatasheet {
    double Isc = 0;                   // short-circuit current [A]
    double Voc = 0;                   // open-circuit voltage [V]
    double Imp = 0;                   // current at the maximum power point [A]
    double Vmp = 0;                   // voltage at the maximum power point [V]
    int cells = 1;                    // in series, 1 ... kMostDatasheetCells
    double S = 0.5;                   // one cell's area [cm^2]: Jo and Jph are per cm² of it
    double T = kDatasheetTemperature; // [K]
    TFifthDatum datum;
};

// The most cells in series (the exact model's limit).
inline constexpr int kMostDatasheetCells = 10000;

// The largest n the solver considers, as a ratio: N·n·k·T/q <= this × Voc.
// Beyond, the diode's exponential rises by less than e^0.1 from short to open
// circuit and the module is a resistor network; an interval of n that
// reaches it is reported as unbounded.
inline constexpr double kMostIdealityRatio = 10;

// Each condition, recomputed with the exact model, is met within this
// relative error, or the datasheet is refused.
inline constexpr double kReproductionTolerance = 1e-9;

// The n for which the four conditions alone give a physical cell (Rs >= 0,
// Rsh > 0 or ∞, Jo > 0): every n with 0 < n <= high; high is +∞ when
// `end` is Unbounded.
struct TIdealityInterval {
    double high = 0;
    TIdealityEnd end = TIdealityEnd::SeriesResistanceZero;
};

// The temperature coefficients the solved cell has on the exact model (by
// central differences of its Voc and Isc over ±kCoefficientStep), with their
// relative errors against the given ones.
struct TCoefficientCheck {
    double betaVoc = 0;    // [V/K]
    double alphaIsc = 0;   // [A/K]
    double betaError = 0;  // |model − given|/|given|
    double alphaError = 0; // the same, 0 where alphaIsc is 0 and met
};
inline constexpr double kCoefficientStep = 0.01; // [K]

struct TDatasheetSolution {
    TCellParameters cell{}; // one cell: S and T as given, Rsh +∞ at the end where the shunt vanishes
    int cells = 1;
    double moduleRs = 0;  // cells × Rs [Ω]
    double moduleRsh = 0; // cells × Rsh [Ω], +∞ with it
    // The relative error of each condition on the exact model, in
    // TDatasheetCondition order: the currents against Isc and Imp, the
    // voltage at zero current against Voc, and d(V·I)/dV against Imp.
    std::array<double, kDatasheetConditionCount> errors{};
    TIdealityInterval ideality;
    std::optional<TCoefficientCheck> coefficients; // with the temperature coefficients only

    double WorstError() const;
};

using TDatasheetOutcome = std::variant<TDatasheetSolution, TDatasheetRefusal>;

// Solves the datasheet: every datum is checked first (finite, positive, the
// points in order, Isc/2 < Imp and Voc/2 < Vmp, the fifth datum inside the
// interval the four conditions allow), then the cell is found by bracketed
// one-dimensional solves (TOMS 748) along the family, never from a single
// start: wherever the family holds a physical cell for the datum, it is
// found, and it reproduces the four conditions within
// kReproductionTolerance; otherwise the refusal says why. No resistance
// returned is negative or NaN. Keeps no state: any thread may call it.
TDatasheetOutcome SolveDatasheet(const TDatasheet& datasheet);

// The interval of n for the four conditions alone, or the refusal of the
// points (their checks as SolveDatasheet makes them; the fifth datum is
// not looked at).
std::variant<TIdealityInterval, TDatasheetRefusal> IdealityInterval(const TDatasheet& datasheet);
