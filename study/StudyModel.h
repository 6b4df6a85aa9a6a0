#pragma once

#include <vector>

// How a study runs each of its cells: as the window's Run runs one (the
// default), or by the exact model (cell/exact/ExactRun.h) of a module of
// `cells` equal cells in series, whose points, when the rows carry points,
// are at `voltages`.
struct TStudyModel {
    bool exact = false;
    int cells = 1;                // 1 … kMostSeriesCells, with the exact model
    std::vector<double> voltages; // [V], the module's, with the exact model
};
