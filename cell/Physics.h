#pragma once

// The physical constants of the single-diode equation, as the model rounds
// them. Every program that computes with q or k takes them from here, so that
// the fit and the sweep describe the same cell.
namespace physics {

inline constexpr double kCharge = 1.602e-19;    // elementary charge q [C]
inline constexpr double kBoltzmann = 1.381e-23; // Boltzmann constant k [J/K]

// k·T/q [V] for an absolute temperature T [K].
constexpr double ThermalVoltage(double T) { return kBoltzmann * T / kCharge; }

} // namespace physics
