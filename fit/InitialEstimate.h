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
//    two lowest voltages);
//  - G from the least-squares slope of the points below half the
//    open-circuit voltage, where the diode is still off;
//  - Rs, a and Io from the points whose diode current Id = I + Iph − G·V
//    exceeds 5 % of Iph, by linear least squares on V = Rs·I + a·ln Id − a·ln Io
//    (the diode equation solved for V with the −1 and the shunt's share of
//    Rs·I neglected); Rs = 0 when that gives a negative Rs, and a = 1.5·k·T/q
//    when the points give no positive slope.
// `points` are sorted by voltage, with points on both sides of zero current.
// `thermalVoltage` is k·T/q [V]. Throws EFitError (BadData) when fewer than
// three points rise above the straight line through the short-circuit part.
TDiodeCell EstimateCell(std::span<const TCurvePoint> points, double thermalVoltage);
