#pragma once

#include "fit/CurveText.h"

// Whether the current falls as the voltage rises over the curve as a whole:
// the mean current at the highest voltage lies below the mean at the lowest.
// FitCurve refuses such points (CurrentFalls) by this very test, so that
// points read with the other sign are never refused for it. False when every
// point has one voltage. In the load convention both lit and dark curves
// rise; a falling curve counts its current positive out of the cell.
bool CurrentFalls(const TCurvePoints& points);

// The points with every current negated: the other sign convention.
void FlipCurrentSign(TCurvePoints& points);

// Which way a file's currents count. Load: positive into the cell from the
// external circuit, this program's convention (generating quadrant V > 0,
// I < 0). Source: positive out of the cell, as most measurement rigs write.
// Auto, the rule of lumetta-fit's default and of the window: Source for a
// curve whose current falls as the voltage rises (CurrentFalls), else Load.
enum class TSignRule { Auto, Load, Source };

// Brings the points into the load convention by `rule`: negates every
// current when the rule takes them as counted out of the cell. Returns
// whether it did.
bool ApplySignRule(TCurvePoints& points, TSignRule rule);
