#pragma once

// The key points of a cell's or module's exact I-V curve (cell/exact/
// ExactCell.h: the equation, sign convention, valid range and tolerances).
// A point that does not exist is absent, never a made-up number or a NaN:
// without a generating quadrant (S·Jph <= 0, or outside the valid range)
// every point is absent; with one but no open circuit (Jo = 0 and Rsh = +∞:
// the current is −S·Jph at every voltage) only Isc is present.

#include <optional>

#include "cell/CellParameters.h"

struct TKeyPoints {
    std::optional<double> Isc;  // short-circuit current −I(0) [A], > 0
    std::optional<double> Voc;  // open-circuit voltage, where I = 0 [V], > 0
    std::optional<double> Vmp;  // voltage of the maximum power point, 0 < Vmp < Voc [V]
    std::optional<double> Imp;  // current delivered there, −I(Vmp) [A], 0 < Imp < Isc
    std::optional<double> Pmax; // the maximum power Vmp·Imp [W]
    std::optional<double> FF;   // fill factor Pmax/(Voc·Isc)
    std::optional<double> u;    // efficiency Pmax·100/(0.1·S·N) [%], 0.1 W/cm^2 on the module's area S·N
};

// Isc and Voc within the tolerances of ExactCurrent and ExactVoltage; Vmp,
// where d(V·I)/dV = 0 (found by Newton's method safeguarded by bisection,
// not by sampling), within 1e-13·Vmp; Imp, Pmax, FF and u within 1e-13 of
// themselves. That holds for real devices (areas of 1e-3 to 1e3 cm^2,
// photocurrents to 50 A/cm^2, Rs to 1e3 Ω, 1 to 10,000 cells, as tested);
// in a cell whose Rs·S·Jph is millions of times n·k·T/q, so that Isc is some
// 1e-15 of S·Jph, the 1e-18 A of the currents bounds them instead.
// A Voc beyond a double is absent, and with it the maximum power point.
TKeyPoints ExactKeyPoints(const TCellParameters& cell, int cells = 1);
