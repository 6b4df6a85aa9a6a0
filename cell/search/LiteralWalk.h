#pragma once

#include <cstdint>
#include <optional>

#include "cell/CellParameters.h"

// The fixed-step search exactly as defined: one residual per 1e-8 A step, in
// order. It is the reference that any faster search must match bit for bit.
// When evaluations is given, each residual evaluated adds one to it.
std::optional<double> SolveOperatingPointLiteral(double V, double Istart, const TCellParameters& p,
                                                 std::uint64_t* evaluations = nullptr);
