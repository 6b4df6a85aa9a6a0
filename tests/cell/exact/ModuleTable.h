/*
 * Supplies the rows over which the parameterized solver tests run, one test per row. The rows
 * cover limits that take separate paths, such as Rs = 0, no shunt, no diode and darkness; tests
 * that need an open circuit filter on Jph, Jo and Rsh.
 */
#pragma once

#include <limits>

#include "cell/CellParameters.h"
#include "tests/support/ReferenceCells.h"

// Cells and modules for the exact solvers' tests, from microampere organic
// cells to a kiloampere concentrator cell and a string of 10,000 cells.
struct TModule {
    // Becomes the test's name suffix, so it must be unique and alphanumeric; some tests also find
    // rows by it.
    const char* name;
    TCellParameters p;
    // Cells in series share the current and divide the voltage: 18 V across 36 cells is 0.5 V
    // each.
    int cells;
};

inline constexpr double kNoShunt = std::numeric_limits<double>::infinity();

// Parameters stand in the order S, Jo, Jph, Rs, Rsh, n, T; Wafer10A's photocurrent is S·Jph = 244
// · 0.041 ≈ 10 A.
inline constexpr TModule kModules[] = {
    {"Default", kDefaultCell, 1},
    {"OrganicMilliampere", {0.1, 6e-11, 0.015, 30, 2e4, 1.6, 300}, 1},
    {"OrganicMicroampere", {0.01, 1e-12, 1e-4, 200, 1e7, 1.8, 295}, 1},
    {"Silicon076A", {20, 1.5e-8, 0.038, 0.04, 60, 1.45, 306}, 1},
    {"Wafer10A", {244, 5e-14, 0.041, 0.002, 200, 1.05, 298.15}, 1},
    {"Concentrator1kA", {25, 1e-12, 40, 1e-5, 10, 1.1, 330}, 1},
    {"HighIdealityHot", {1, 1e-6, 0.02, 1, 1000, 2, 400}, 1},
    {"Module36", {125, 1e-12, 0.038, 0.005, 100, 1.2, 298.15}, 36},
    {"Module72", {244, 5e-14, 0.041, 0.002, 200, 1.05, 298.15}, 72},
    {"String10000", {1, 1e-12, 0.035, 0.5, 1e4, 1.1, 300}, 10000},
    {"RsZero", {0.5, 1e-13, 0.01, 0, 50000, 1, 300}, 1},
    {"RshInfinite", {0.5, 1e-13, 0.01, 10, kNoShunt, 1, 300}, 1},
    {"RsZeroRshInfinite", {0.5, 1e-13, 0.01, 0, kNoShunt, 1, 300}, 1},
    {"Wafer10ARshInfinite", {244, 5e-14, 0.041, 0.002, kNoShunt, 1.05, 298.15}, 1},
    {"Module36RsZeroRshInfinite", {125, 1e-12, 0.038, 0, kNoShunt, 1.2, 298.15}, 36},
    {"DarkDefault", {0.5, 1e-13, 0, 10, 50000, 1, 300}, 1},
    {"DarkModule36", {125, 1e-12, 0, 0.005, 100, 1.2, 298.15}, 36},
    {"DarkRsZeroRshInfinite", {0.5, 1e-13, 0, 0, kNoShunt, 1, 300}, 1},
    {"NoDiode", {0.5, 0, 0.01, 10, 50000, 1, 300}, 1},
};
