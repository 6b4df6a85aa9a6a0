#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "cell/SweepFigures.h"
#include "fit/CurveFit.h"

// The figures a user compares: the window's Voc, Isc, Pmax and FF.
inline constexpr std::array<TFigure, 4> kCheckedFigures = {TFigure::Voc, TFigure::Isc, TFigure::Pmax, TFigure::FF};

// Values in kCheckedFigures order; nothing where a figure cannot be had.
using TCheckedValues = std::array<std::optional<double>, kCheckedFigures.size()>;

struct TFitCheck {
    TCheckedValues data; // read from the measured points by the sweep's rules
    TCheckedValues fit;  // reported by the window's sweep of the fitted cell
    // Why the sweep of the fitted cell gave no figures: the window's message
    // for a parameter it refuses, a floating-point fault or the work limit.
    std::optional<std::string> sweepProblem;
};

// The sweep's rules applied to points sorted by voltage: Voc is the first
// voltage with I > 0, Isc the negated current at the first voltage above 0,
// Pmax the largest |I·V| with I < 0 (0 when none), FF Pmax/|Voc·I(Isc)|
// when both exist.
TCheckedValues FiguresOfPoints(std::span<const TCurvePoint> points);

// Runs the window's sweep (RunSweep) with the fitted cell, when the window
// would accept it, next to the same figures of the data. An n just outside
// 1 ... 2 whose interval reaches the range is swept at that end.
TFitCheck CheckFit(const TFitResult& result);
