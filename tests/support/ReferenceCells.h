#pragma once

#include <array>
#include <cstddef>

#include "cell/CellParameters.h"

// The five reference sweeps every suite checks: their parameters, the texts
// that type them into the window's fields ("." separator), how many points
// they solve, the last solved voltage, and the seven figures as the window
// shows them.
struct TReferenceCell {
    const char* name;
    TCellParameters p;
    std::array<const char*, 7> inputs; // S, Jo, Jph, Rs, Rsh, n, T
    std::size_t points;
    double lastV;                       // [V], to within 1e-9
    std::array<const char*, 7> figures; // Voc, Isc, Pmax, FF, u, Roc, Rsc; "" where not reported
};

inline constexpr TCellParameters kDefaultCell{0.5, 1e-13, 0.01, 10, 50000, 1, 300};

inline constexpr std::array<TReferenceCell, 5> kReferenceTable = {{
    {"Defaults",
     kDefaultCell,
     {"0.5", "1e-13", "0.01", "10", "50000", "1", "300"},
     99,
     0.78,
     {"0.66", "0.004999", "0.002512", "0.761417", "5.0244", "15.18649", "50000"}},
    {"RsZero",
     {0.5, 1e-13, 0.01, 0, 50000, 1, 300},
     {"0.5", "1e-13", "0.01", "0", "50000", "1", "300"},
     89,
     0.68,
     {"0.66", "0.005", "0.002737", "0.829426", "5.474257", "5.145515", "47619.047619"}},
    {"RshHuge",
     {0.5, 1e-13, 0.01, 10, 1e9, 1, 300},
     {"0.5", "1e-13", "0.01", "10", "1e9", "1", "300"},
     99,
     0.78,
     {"0.66", "0.005", "0.002518", "0.762958", "5.035562", "15.177962", ""}},
    {"N2T350",
     {0.5, 1e-13, 0.01, 10, 50000, 2, 350},
     {"0.5", "1e-13", "0.01", "10", "50000", "2", "350"},
     180,
     1.59,
     {"1.53", "0.004999", "0.006142", "0.803076", "12.284722", "22.48252", "50000"}},
    {"Jph002Rs50",
     {0.5, 1e-13, 0.02, 50, 50000, 1, 300},
     {"0.5", "1e-13", "0.02", "50", "50000", "1", "300"},
     107,
     1.17,
     {"0.69", "0.009978", "0.002095", "0.304302", "4.19018", "52.579921", "2518.891688"}},
}};
