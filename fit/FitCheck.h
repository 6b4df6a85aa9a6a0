#pragma once

#include "fit/CurveFit.h"
#include "fit/FitSummary.h"

// The fit's check: the figures of the measured points (FiguresOfPoints,
// fit/PointFigures.h) beside the exact key points of the fitted cell
// (ExactKeyPoints, cell/exact/KeyPoints.h) with its fitted n as it is, for a
// module of `cells` in series the module's, so that both columns are the
// same device's figures. A dark curve (Jph held at 0) is not checked: it has
// no figures of merit.
TFitCheck CheckFit(const TFitResult& result);
