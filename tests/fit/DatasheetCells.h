#pragma once

// Known cells and modules, and the datasheets the exact model gives them:
// the four points from ExactKeyPoints, and the temperature coefficients from
// central differences of the exact model under the solver's temperature law,
// made here on their own (Jph's slope found so that dIsc/dT is the chosen
// alphaIsc), so that a datasheet carries no number of the solver's making.

#include <cmath>
#include <string>

#include "cell/CellParameters.h"
#include "cell/Physics.h"
#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "fit/Datasheet.h"

namespace datasheettest {

struct TKnownModule {
    const char* name;
    TCellParameters cell; // one cell
    int cells;
    double alphaRatio; // alphaIsc/Isc [1/K]
};

// c-Si of 36, 60, 72 and 144 cells (a half-cut module's 144), thin film of
// low fill factor and low shunt (CdTe- and a-Si-like, and one below FF 0.5),
// and one small laboratory cell of a few mA. Cells are per cm², resistances
// per cell.
inline constexpr TKnownModule kKnownModules[] = {
    {"cSi36Cells", {156, 2e-12, 0.035, 0.004, 15, 1.1, 298.15}, 36, 0.0005},
    {"cSi60Cells", {243, 1e-12, 0.037, 0.005, 10, 1.05, 298.15}, 60, 0.0005},
    {"cSi72CellsWarm", {243, 8e-12, 0.038, 0.006, 8, 1.15, 318.15}, 72, 0.0006},
    {"cSi144HalfCells", {122, 2e-12, 0.041, 0.003, 5, 1.1, 298.15}, 144, 0.0004},
    {"CdTe116CellsLowShunt", {70, 1e-10, 0.02, 0.03, 6, 1.5, 298.15}, 116, 0.0004},
    {"aSi60CellsLowFillFactor", {80, 1e-9, 0.012, 0.3, 40, 2.5, 298.15}, 60, 0.0008},
    {"thinFilmFillFactorBelowHalf", {50, 1e-8, 0.015, 0.2, 2.5, 1.9, 298.15}, 80, 0.0007},
    {"labCellOfFiveMilliamperes", {0.5, 1e-12, 0.01, 5, 5000, 1.3, 300}, 1, 0.0005},
};

inline constexpr double kDifferenceStep = 0.01; // [K]

// The cell at T + dT: Jph moved by `photocurrentSlope` [A/(cm²·K)], Jo as
// T³·exp(−Eg(T)/(k·T)) with the default band gap law.
inline TCellParameters WarmedBy(const TCellParameters& cell, double photocurrentSlope, double dT)
{
    TCellParameters moved = cell;
    const double T = cell.T + dT;
    const double Eg = kSiliconBandGap * (1 + kSiliconBandGapSlope * dT);
    const double ratio = std::exp(kSiliconBandGap * physics::kCharge / (physics::kBoltzmann * cell.T) -
                                  Eg * physics::kCharge / (physics::kBoltzmann * T));
    moved.T = T;
    moved.Jph = cell.Jph + photocurrentSlope * dT;
    moved.Jo = cell.Jo * std::pow(T / cell.T, 3) * ratio;
    return moved;
}

inline double IscSlope(const TKnownModule& m, double photocurrentSlope)
{
    return (ExactCurrent(WarmedBy(m.cell, photocurrentSlope, -kDifferenceStep), 0, m.cells) -
            ExactCurrent(WarmedBy(m.cell, photocurrentSlope, kDifferenceStep), 0, m.cells)) /
           (2 * kDifferenceStep);
}

// The module's temperature coefficients: alphaIsc = alphaRatio·Isc, and the
// βVoc that follows with the Jph slope giving it (dIsc/dT is linear in
// that slope, so two differences find it).
inline TTemperatureCoefficients KnownCoefficients(const TKnownModule& m, double Isc)
{
    const double alpha = m.alphaRatio * Isc;
    const double at0 = IscSlope(m, 0);
    const double perUnit = (IscSlope(m, 1e-4) - at0) / 1e-4;
    const double slope = (alpha - at0) / perUnit;
    const double beta = (ExactVoltage(WarmedBy(m.cell, slope, kDifferenceStep), 0, m.cells) -
                         ExactVoltage(WarmedBy(m.cell, slope, -kDifferenceStep), 0, m.cells)) /
                        (2 * kDifferenceStep);
    return {beta, alpha, kSiliconBandGap, kSiliconBandGapSlope};
}

// The module's datasheet with `datum` as its fifth number.
inline TDatasheet KnownDatasheet(const TKnownModule& m, const TFifthDatum& datum)
{
    const TKeyPoints k = ExactKeyPoints(m.cell, m.cells);
    return {*k.Isc, *k.Voc, *k.Imp, *k.Vmp, m.cells, m.cell.S, m.cell.T, datum};
}

enum class TDatumKind { Coefficients, Ideality, Shunt };

inline std::string DatumName(TDatumKind kind)
{
    switch (kind) {
    case TDatumKind::Coefficients: return "Coefficients";
    case TDatumKind::Ideality: return "Ideality";
    case TDatumKind::Shunt: return "Shunt";
    }
    return {};
}

inline TDatasheet KnownDatasheet(const TKnownModule& m, TDatumKind kind)
{
    const TKeyPoints k = ExactKeyPoints(m.cell, m.cells);
    switch (kind) {
    case TDatumKind::Coefficients: return KnownDatasheet(m, KnownCoefficients(m, *k.Isc));
    case TDatumKind::Ideality: return KnownDatasheet(m, TIdealityDatum{m.cell.n});
    case TDatumKind::Shunt: return KnownDatasheet(m, TShuntDatum{m.cell.Rsh * m.cells});
    }
    return {};
}

} // namespace datasheettest
