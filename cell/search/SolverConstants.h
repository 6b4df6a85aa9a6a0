#pragma once

#include "cell/Physics.h"

// The fixed-step search's settings, shared by the solver and the reference
// walk. q and k are the model's (cell/Physics.h).
namespace solver {

inline constexpr double kCurrentStep = 1e-8; // increment of I per step [A]
inline constexpr double kTolerance = 5e-8;   // largest accepted |residual| [A]
inline constexpr double kUpperBound = 0.01;  // the walk runs while I < this [A]

} // namespace solver
