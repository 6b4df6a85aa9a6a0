#pragma once

#include <optional>
#include <string>

// The seven numbers that describe one cell and its temperature.
// S·Jo and S·Jph are currents in amperes; the solver only uses those products.
struct TCellParameters {
    double S;   // cell area [cm^2], > 0
    double Jo;  // diode saturation current density [A/cm^2], any finite value
    double Jph; // photocurrent density [A/cm^2], any finite value
    double Rs;  // series resistance [Ω], >= 0
    double Rsh; // shunt resistance [Ω], > 0
    double n;   // diode ideality factor, 1 ... 2 inclusive
    double T;   // absolute temperature [K], > 0
};

// UTF-8 message of the first rule that fails, in the fixed order
// Rsh, T, S, Rs, n; nothing when the record may be swept.
std::optional<std::string> ValidateParameters(const TCellParameters& p);
