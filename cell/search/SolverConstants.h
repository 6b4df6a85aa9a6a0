#pragma once

// Physical constants and the fixed-step search's settings, shared by the
// solver and the reference walk.
namespace solver {

inline constexpr double kCharge = 1.602e-19;   // elementary charge q [C]
inline constexpr double kBoltzmann = 1.381e-23; // Boltzmann constant k [J/K]
inline constexpr double kCurrentStep = 1e-8;    // increment of I per step [A]
inline constexpr double kTolerance = 5e-8;      // largest accepted |residual| [A]
inline constexpr double kUpperBound = 0.01;     // the walk runs while I < this [A]

} // namespace solver
