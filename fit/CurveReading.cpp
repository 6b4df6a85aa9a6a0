/*
 * Rewrites a curve's currents in place as load-convention amperes, recording each change.
 */
#include "fit/CurveReading.h"

TCurveReading TakeCurrents(TCurve& curve, TSignRule rule, double S)
{
    TCurveReading reading{.signRule = rule};
    if (curve.columns.density) {
        // Once per curve: density stays set, so another call would scale again.
        for (TCurvePoint& p : curve.points) p.I *= S;
        reading.densityUnit = curve.columns.currentUnit;
        reading.area = S;
    }
    reading.negated = ApplySignRule(curve.points, rule);
    return reading;
}
