#pragma once

#include "cell/CellParameters.h"

// Cells the solver's tests and benchmark share: the reference sweeps, real
// cells of ordinary size, and cells far outside physics whose residual is
// dominated by rounding (x near 0 with a huge Jo·S), each of whose literal
// sweeps evaluates about 2e8 residuals.
struct TNamedCell {
    const char* name;
    TCellParameters p;
};

inline constexpr TNamedCell kReferenceCells[] = {
    {"Defaults", {0.5, 1e-13, 0.01, 10, 50000, 1, 300}},
    {"RsZero", {0.5, 1e-13, 0.01, 0, 50000, 1, 300}},
    {"RshHuge", {0.5, 1e-13, 0.01, 10, 1e9, 1, 300}},
    {"N2T350", {0.5, 1e-13, 0.01, 10, 50000, 2, 350}},
    {"Jph002Rs50", {0.5, 1e-13, 0.02, 50, 50000, 1, 300}},
};

inline constexpr TNamedCell kFourSquareCentimetres{"FourSquareCentimetres", {4, 1e-13, 0.035, 0.05, 2000, 1, 300}};
inline constexpr TNamedCell kWafer{"Wafer", {100, 1e-13, 0.04, 0.002, 1000, 1, 300}};

inline constexpr TNamedCell kNoiseDominatedCells[] = {
    {"HugeDiodeNearZeroExponent", {0.5, 1e106, 0.01, 10, 1000, 1, 3e18}},
    {"HugeDiodeTinyShunt", {0.5, 1e300, 3.74e-318, 1800, 5e-214, 1, 1e44}},
    {"NegativeHugeDiodeHugeSeries", {5e159, -6.38e109, -6.14e-318, 1.3e259, 1e4, 2, 1e277}},
};
