// The fit's start, from the curve's shape alone: the same cell whatever the
// unit the currents come in. In picoamperes the current's column of the
// diode's linear fit is 1e-13 of the others, which a rank test on the
// columns as they come would take for dependent, and then fit without Rs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/Physics.h"
#include "fit/InitialEstimate.h"
#include "tests/fit/ContinuousCurve.h"

namespace {

double RelativeError(double value, double reference) { return std::fabs(value - reference) / std::fabs(reference); }

TEST(EstimateCell, IsTheSameCellInAnyUnitOfCurrent)
{
    const TCellParameters truth{0.5, 1e-11, 0.01, 5, 20000, 1.4, 300};
    const double thermalVoltage = physics::ThermalVoltage(truth.T);
    for (const bool dark : {false, true}) {
        TCellParameters cell = truth;
        if (dark) cell.Jph = 0;
        const TCurvePoints curve = fittest::ContinuousCurve(cell, 0.75, 100);
        const std::vector<TCurvePoint> amperes(curve.begin(), curve.end());
        const TDiodeCell reference = EstimateCell(amperes, thermalVoltage, dark);
        ASSERT_GT(reference.Rs, 0) << dark;
        for (const double unit : {1e-12, 1e-9, 1e-6, 1e3, 1e6}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark, " : "lit, ") << "currents times " << unit);
            std::vector<TCurvePoint> scaled = amperes;
            for (TCurvePoint& p : scaled) p.I *= unit;
            const TDiodeCell start = EstimateCell(scaled, thermalVoltage, dark);
            EXPECT_LT(RelativeError(start.Io / unit, reference.Io), 1e-8);
            if (!dark) {
                EXPECT_LT(RelativeError(start.Iph / unit, reference.Iph), 1e-12);
            }
            EXPECT_LT(RelativeError(start.Rs * unit, reference.Rs), 1e-9);
            EXPECT_LT(RelativeError(start.G / unit, reference.G), 1e-9);
            EXPECT_LT(RelativeError(start.a, reference.a), 1e-9);
        }
    }
}

} // namespace
