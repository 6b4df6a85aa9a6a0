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
