#pragma once

#include "fit/CurveText.h"

// Whether the current falls as the voltage rises over the curve as a whole:
// the mean current at the highest voltage lies below the mean at the lowest.
// FitCurve refuses such points (CurrentFalls) by this very test, so that
// points read with the other sign are never refused for it. False when every
// point has one voltage. In the
// load convention both lit and dark curves rise; a falling curve counts its
// current positive out of the cell (TCurrentSign::Source).
bool CurrentFalls(const TCurvePoints& points);

// The points with every current negated: the other sign convention.
void FlipCurrentSign(TCurvePoints& points);
