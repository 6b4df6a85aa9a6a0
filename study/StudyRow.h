#pragma once

#include <cstddef>
#include <optional>

#include "cell/CellParameters.h"
#include "cell/CellRun.h"
#include "cell/SweepRecord.h"
#include "cell/exact/ExactRun.h"

// One cell of a study as its Run left it: what the window would show after
// that Run, and why the Run ended early when it did.
struct TStudyRow {
    std::size_t index = 0; // in study order, from 0
    TCellParameters parameters{};
    // Every figure the sweep reported, those before a fault or the work limit
    // included; the solved points only when the observer asks for them.
    TSweepRecord record;
    // With the exact model instead (study/StudyModel.h): its figures, and its
    // points only when the observer asks for them; `record` stays empty.
    TExactRecord exact;
    std::optional<TCellFailure> failure; // nothing when the Run ended normally
};

// How far a study has come.
struct TStudyCount {
    std::size_t total = 0;  // cells in the study
    std::size_t done = 0;   // rows the observer has taken, in study order
    std::size_t failed = 0; // of those, rows whose Run ended with an error
};
