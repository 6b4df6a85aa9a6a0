#pragma once

// The single-diode equation of one cell, or of a module of N equal cells in
// series, solved exactly: every answer is the true root of the equation for
// the parameters exactly as given, to within the tolerances below. For real
// devices of any size; the window's Run is a different, fixed-step model.
//
// The equation, with the module's voltage V [V] shared equally by its N
// cells and its current I [A] flowing through each:
//
//   I = S·Jo·(exp(q·(V/N − Rs·I)/(n·k·T)) − 1) + (V/N − Rs·I)/Rsh − S·Jph
//
// with q and k as in cell/Physics.h. Sign convention as in the window: I is
// positive into the module, so a lit module generates power at V > 0, I < 0.
//
// Valid range of the parameters: S > 0 [cm^2], Jo >= 0 [A/cm^2], Jph any
// [A/cm^2] (generating when > 0), Rs >= 0 [Ω] (0 allowed), Rsh > 0 [Ω] or
// +∞, n > 0, T > 0 [K], all finite but Rsh; 1 <= cells <= 10,000. Outside
// it, and for a V or I that is not finite, every function answers NaN.
// Rs = 0 and Rsh = +∞ are solved in their explicit forms, not approached.
//
// Tolerance: a current is within max(1e-13·|I|, 1e-18 A) of the true root,
// a voltage within max(1e-13·|V|, 1e-18 V), a slope within 1e-13 of itself
// (down to the smallest normal double; a subnormal slope, far into reverse
// bias without a shunt, is as fine as subnormals are). This holds close to
// open circuit too, where the diode current cancels the photocurrent, and
// close to short circuit, where the series drop cancels the junction
// voltage; the floors hold while the currents that cancel (S·Jph, the
// diode's) stay below about 10^4 A, and beyond are about 1e-22 of them.
// Exponents beyond a double's exp (far forward or reverse bias) cost
// nothing in accuracy. Tested against a 50-digit reference from 1e-9 A to
// 10^3 A, from one cell to 10^4, and for random cells over that range.
// How: an explicit start through Lambert's W (or the closed form of a
// limit), then Newton's method on a residual whose error is bounded and,
// where the bound is not small enough, evaluated in double-double
// arithmetic (about 106 bits) with every constant (S·Jo, S·Jph, 1/Rsh,
// n·k·T/q, V/N) held to that precision.
//
// The functions keep no state: any thread may call them at any time.

#include <span>

#include "cell/CellParameters.h"

// The most cells in series a module may have.
inline constexpr int kMostSeriesCells = 10000;

// The module's current I [A] at its voltage V [V]. +∞ where the current is
// beyond a double (only possible with Rs = 0, far forward).
double ExactCurrent(const TCellParameters& cell, double V, int cells = 1);

// The module's voltage V [V] at its current I [A], the inverse of
// ExactCurrent. Without a shunt (Rsh = +∞) the current cannot fall below
// −S·(Jo + Jph): there the answer is −∞, and below it NaN. With Jo = 0 and
// Rsh = +∞ the module carries −S·Jph at every voltage: NaN.
double ExactVoltage(const TCellParameters& cell, double I, int cells = 1);

// dI/dV [A/V] of the module at its voltage V [V], from the implicit
// derivative at the exact root: (D'/(1 + Rs·D'))/N with D' the cell's
// junction conductance (diode and shunt) there. >= 0 (0 only without diode
// and shunt, or where it underflows); it tends to 1/(N·Rs) far forward, and
// is +∞ where the current is.
double ExactSlope(const TCellParameters& cell, double V, int cells = 1);

// ExactCurrent at every voltage of V into I, bit for bit, the parameters
// prepared once and many voltages solved together. V and I have the same
// length; otherwise std::invalid_argument is thrown and I is left as it was.
void ExactCurve(const TCellParameters& cell, int cells, std::span<const double> V, std::span<double> I);
