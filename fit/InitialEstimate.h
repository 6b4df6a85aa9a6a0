#pragma once

#include <span>

#include "fit/CurveText.h"

// A single-diode cell in currents: the unknowns of the fit in their own units.
struct TDiodeCell {
    double Io;  // saturation current S·Jo [A], > 0
    double Iph; // photocurrent S·Jph [A]
    double Rs;  // series resistance [Ω], >= 0
    double G;   // shunt conductance 1/Rsh [S], >= 0
    double a;   // modified thermal voltage n·k·T/q [V], > 0
};

// A starting point for the fit from the curve's shape alone, with no search
// and no randomness:
//  - Iph from the current at V = 0 (interpolated, or extrapolated from the
//    two lowest voltages); 0 for a dark curve;
//  - G from the least-squares slope of the points below half the
//    open-circuit voltage, where the diode is still off;
//  - Rs, a and Io from the points whose diode current Id = I + Iph − G·V
//    exceeds 5 % of Iph (of the largest current, for a dark curve), by linear
//    least squares on V = Rs·I + a·ln Id − a·ln Io
//    (the diode equation solved for V with the −1 and the shunt's share of
//    Rs·I neglected); Rs = 0 when that gives a negative Rs, and a = 1.5·k·T/q
//    when the points give no positive slope.
// `points` are one cell's, at distinct voltages in rising order (the mean
// current where the data repeat a voltage), at least two of them.
// `thermalVoltage` is k·T/q [V]. Throws EFitError (NoDiodeTurnOn) when
// fewer than three points rise above the straight line through the
// short-circuit part.
TDiodeCell EstimateCell(std::span<const TCurvePoint> points, double thermalVoltage, bool dark);
