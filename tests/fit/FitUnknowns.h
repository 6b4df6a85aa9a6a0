#pragma once

// The fit's parameters in the unknowns where its errors add up linearly and
// its standard errors hold: ln Jo, Jph, Rs, 1/Rsh, ln n.

#include <array>
#include <cmath>

#include "cell/CellParameters.h"
#include "fit/FitSummary.h"

namespace fittest {

using TUnknowns = std::array<double, kFittedCount>;

inline TUnknowns UnknownsOf(const TCellParameters& p)
{
    return {std::log(p.Jo), p.Jph, p.Rs, 1 / p.Rsh, std::log(p.n)};
}

// A reported standard error in those unknowns (to first order).
inline double SigmaOf(const TEstimate& e, TFitted parameter)
{
    switch (parameter) {
    case TFitted::Jo: return e.stderr / e.value;
    case TFitted::Jph: return e.stderr;
    case TFitted::Rs: return e.stderr;
    case TFitted::Rsh: return e.stderr / (e.value * e.value);
    case TFitted::n: return e.stderr / e.value;
    }
    return 0;
}

} // namespace fittest
