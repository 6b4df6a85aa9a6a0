#pragma once

#include "cell/CellParameters.h"

// Cells the solver's tests and benchmark share: the reference sweeps, and
// real cells of ordinary size.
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
