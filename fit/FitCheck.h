#pragma once

#include "fit/CurveFit.h"
#include "fit/FitSummary.h"

// The sweep's rules applied to points sorted by voltage, with the mean
// current where a voltage repeats: Voc is the first voltage with I > 0, Isc
// the negated current at the first voltage above 0, Pmax the largest |I·V|
// with I < 0 (0 when none), FF Pmax/|Voc·I(Isc)| when both exist.
TCheckedValues FiguresOfPoints(const TCurvePoints& points);

// Runs the window's sweep (RunSweep) with the fitted cell, when the window
// would accept it, next to the same figures of the data. An n just outside
// 1 ... 2 whose interval reaches the range is swept at that end. For a
// module the sweep is one cell's, and its Voc and Pmax are multiplied by the
// cells, so that they compare with the module's data. A dark curve (Jph
// held at 0) is not checked: it has no figures of merit.
TFitCheck CheckFit(const TFitResult& result);
