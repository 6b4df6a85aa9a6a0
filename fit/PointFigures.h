#pragma once

#include "fit/CurveText.h"
#include "fit/FitSummary.h"

// Voc, Isc, Pmax and FF read from measured points as I-V measurement practice
// reads them, for a cell or a module alike. The points are sorted by voltage,
// in the load convention (a lit curve generates where V > 0 and I < 0). A
// voltage measured more than once counts once, with the mean of its
// currents, so that a tracer's repeated readings weigh no more than a single
// one; "a point" below is such a voltage with its mean current.
//
// Voc: where the straight line through the two points around the first sign
//      change of the current after the first generating point crosses I = 0;
//      a point at exactly I = 0 there gives its voltage, exactly.
// Isc: minus the current at V = 0 of the least-squares line through the
//      points within 5 % of the largest |V| of 0 V, with at least the nearest
//      point on each side of 0 V (the two nearest where all lie on one side);
//      a point at exactly V = 0 gives minus its current, exactly. Points on
//      one side only are extrapolated only when the nearest lies within
//      those 5 %.
// Pmax: the largest value, between the points it is fitted to, of the
//      least-squares polynomial of the power −V·I in V through the point of
//      the largest measured power and its neighbours: out to where the power
//      falls below 95 % of the largest, on each side only as far from the
//      peak as on the side where it falls there sooner (at least one point
//      each side), so that a peak that rises slowly and falls steeply is met
//      on equal terms. A
//      quadratic through three or four points, a cubic through five or six,
//      a quartic through seven or more. Where the polynomial has no maximum
//      between those points, the largest measured power stands.
// FF:  Pmax/(Voc·Isc).
//
// A figure the points do not reach is missing, with the reason in the
// column's gaps: no generating point at all (a dark curve: every figure), a
// current that never changes sign after it (Voc), no point at or either
// side of 0 V and none near enough (Isc), the largest power at the first or
// last point (Pmax), and FF where any of the three is missing; and any
// figure of points so far out that it is no double.
TCheckedColumn FiguresOfPoints(const TCurvePoints& points);
