#pragma once

#include <string>

#include "fit/CurveSign.h"
#include "fit/CurveText.h"

// How a measured curve's currents were taken for its fit, which every
// report of the fit states: the sign rule and whether it negated them, and
// the density the file held in their place.
struct TCurveReading {
    TSignRule signRule = TSignRule::Load;
    bool negated = false; // counted out of the cell, and negated into the load convention
    // The header's density unit, as the reports write it ("mA/cm^2"); empty
    // when the file held currents.
    std::string densityUnit = {};
    double area = 0; // [cm^2] the densities were multiplied by; 0 for currents

    bool operator==(const TCurveReading&) const = default;
};

// The curve as the fit takes it: a density times the cell's area `S`
// [cm^2, > 0] in amperes, then in the load convention by `rule`. Returns
// what was done.
TCurveReading TakeCurrents(TCurve& curve, TSignRule rule, double S);
