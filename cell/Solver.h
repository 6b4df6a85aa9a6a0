#pragma once

#include <optional>

#include "cell/CellParameters.h"

// Residual of the single-diode equation at terminal voltage V [V] and cell
// current I [A] (positive into the cell): zero on the I-V curve, growing with I.
// Throws EFloatingPointFault on an invalid operation, a division by zero or an
// overflow; exp() overflowing to +∞ is not a fault.
double CellResidual(double V, double I, const TCellParameters& p);

// The first current on the 1e-8 A walk upward from Istart whose residual lies
// within ±5e-8 A, or nothing when the walk reaches 0.01 A, or when adding the
// step no longer changes the current (|I| beyond about 2^27 A). Throws
// EWorkLimitExceeded rather than evaluate more than kWorkLimit residuals.
std::optional<double> SolveOperatingPoint(double V, double Istart, const TCellParameters& p);
