#pragma once

#include <array>
#include <cstddef>

#include "cell/CellParameters.h"
#include "tests/support/ReferenceCells.h"

// Cells the solver's tests and benchmark share: the reference sweeps, real
// cells of ordinary size, and cells far outside physics whose residual is
// dominated by rounding (x near 0 with a huge Jo·S), each of whose literal
// sweeps evaluates about 2e8 residuals.
struct TNamedCell {
    const char* name = nullptr;
    TCellParameters p{};
};

// The reference table's cells, by name.
inline constexpr std::array<TNamedCell, kReferenceTable.size()> kReferenceCells = [] {
    std::array<TNamedCell, kReferenceTable.size()> cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = {kReferenceTable[i].name, kReferenceTable[i].p};
    return cells;
}();

inline constexpr TNamedCell kFourSquareCentimetres{"FourSquareCentimetres", {4, 1e-13, 0.035, 0.05, 2000, 1, 300}};
inline constexpr TNamedCell kWafer{"Wafer", {100, 1e-13, 0.04, 0.002, 1000, 1, 300}};

inline constexpr TNamedCell kNoiseDominatedCells[] = {
    {"HugeDiodeNearZeroExponent", {0.5, 1e106, 0.01, 10, 1000, 1, 3e18}},
    {"HugeDiodeTinyShunt", {0.5, 1e300, 3.74e-318, 1800, 5e-214, 1, 1e44}},
    {"NegativeHugeDiodeHugeSeries", {5e159, -6.38e109, -6.14e-318, 1.3e259, 1e4, 2, 1e277}},
};

// x about 1e-85, where exp gives exactly 1: the residual is the straight
// line 21·I − 2·V + 5244.16 A, and the literal walk takes some 5e11 steps per
// voltage from −5244 A.
inline constexpr TNamedCell kExpExactlyOne{"ExpExactlyOne", {2048.5, 2.6e14, 2.56, 10, 0.5, 1, 3e93}};
// Rs = 1e300 Ω: exp overflows below I = 0 and vanishes above it, so the
// residual leaps there; the literal walk evaluates 2.7e8 residuals.
inline constexpr TNamedCell kHugeSeriesResistance{"HugeSeriesResistance", {0.5, 1e-13, 0.01, 1e300, 50000, 1, 300}};

// A cell whose Run reaches the work limit at 0.03 V after four points:
// a huge Jo·S with x about 1e-8, so exp's budget times Jo·S spans some 1e7
// steps around each root, walked one by one, while the roots lie 2e4 A apart.
// The points are those solved before the limit struck (the first one checked
// against the literal walk); another kWorkLimit gives another count.
struct TWorkLimitCell {
    struct TPoint {
        double V; // [V], to within 1e-9
        double I; // [A], bit for bit
    };
    TCellParameters p;
    std::array<const char*, 7> inputs; // S, Jo, Jph, Rs, Rsh, n, T
    std::array<TPoint, 4> points;
    int lastProgress; // of the voltage the limit ended
};

inline constexpr TWorkLimitCell kWorkLimitCell{
    {1, 1e14, 1e6, 1e-8, 1e10, 1, 5.8e11},
    {"1", "1e14", "1e6", "1e-8", "1e10", "1", "5.8e11"},
    {{{-0.01, -1000000.000000043},
      {0.0, -980391.68502832123},
      {0.01, -960783.34785214148},
      {0.02, -941175.03288042976}}},
    230,
};
