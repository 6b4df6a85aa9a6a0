// The fit reaches the least-squares minimum over Rs >= 0 and 1/Rsh >= 0,
// whether it lies inside or on a bound: its RMS is within 1e-9 (relative) of
// an independent minimum, found in long double from many starts on every face
// of the bounds (tests/fit/ReferenceMinimum.h), and where that minimum lies on
// a bound, the fit ends exactly on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cell/Physics.h"
#include "fit/CurveFit.h"
#include "tests/fit/ContinuousCurve.h"
#include "tests/fit/ReferenceMinimum.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using fittest::TDiode;
using fittest::TPointL;

constexpr double kTemperature = 300;
constexpr double kArea = 1;

// A value as a rig writes it: `digits` significant digits.
double Rounded(double value, int digits)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return std::strtod(text, nullptr);
}

struct TBoundRow {
    const char* name;
    TDiode truth;       // per cell; G or Rs may lie beyond the bound, to put the minimum on it
    int cells;          // in the data
    int fittedCells;    // as the fit is told
    double vLow, vHigh; // per cell [V]
    int points;
    double noise; // [A], Gaussian
    int digits;   // significant digits of the written current
    std::uint64_t seed;
    bool rsOnBound; // where the minimum lies
    bool gOnBound;
};

double Vt() { return physics::ThermalVoltage(kTemperature); }

const TBoundRow kRows[] = {
    // 22 points of a 36-cell module whose shunt conducts a little less than
    // none (more current at reverse bias than forward): the minimum has
    // 1/Rsh = 0. Fitted as one cell, as the published
    // module curve was (n near 50).
    {"ModuleShuntAtInfinity",
     {3e-7, 1.03, 1.2e-3, -1e-3, 1.35 * Vt()},
     36,
     1,
     -0.05,
     0.55,
     22,
     2e-4,
     4,
     11,
     false,
     true},
    // The same module told its cells.
    {"ModuleCellsShuntAtInfinity",
     {3e-7, 1.03, 1.2e-3, -1e-3, 1.35 * Vt()},
     36,
     36,
     -0.05,
     0.55,
     22,
     2e-4,
     4,
     11,
     false,
     true},
    // A cell with no series resistance and noise, whose minimum has Rs = 0
    // (as about half the seeds give).
    {"CellSeriesAtZero", {1e-9, 0.02, 0, 5e-5, 1.5 * Vt()}, 1, 1, -0.2, 0.68, 40, 2e-5, 5, 1, true, false},
    // Both at their bounds.
    {"BothOnBounds", {1e-9, 0.02, 0, -1e-5, 1.5 * Vt()}, 1, 1, -0.2, 0.68, 40, 2e-5, 5, 2, true, true},
    // An ordinary cell: the minimum lies inside.
    {"Inside", {5e-11, 0.0095, 6, 1 / 18000.0, 1.4 * Vt()}, 1, 1, -0.2, 0.7, 60, 5e-6, 6, 5, false, false},
    // A perovskite-like cell, high Rs and low Rsh, in mA with 4 digits.
    {"HighRsLowRsh", {1e-12, 0.021, 40, 1 / 800.0, 1.8 * Vt()}, 1, 1, -0.1, 1.15, 50, 3e-5, 4, 8, false, false},
};

struct TData {
    TCurvePoints fitted;          // as the fit reads them: the module's voltage
    std::vector<TPointL> perCell; // as the reference takes them: one cell's voltage (for the fitted cells)
};

TData DataOf(const TBoundRow& row)
{
    TData data;
    fittest::TGaussian noise(row.seed);
    for (int i = 0; i < row.points; ++i) {
        const long double v = row.vLow + (row.vHigh - row.vLow) * i / (row.points - 1);
        const double V = Rounded(static_cast<double>(v * row.cells), 5);
        const double I =
            Rounded(static_cast<double>(fittest::ReferenceCurrent(row.truth, V / static_cast<long double>(row.cells))) +
                        row.noise * noise(),
                    row.digits);
        data.fitted.push_back({V, I});
        data.perCell.push_back({static_cast<long double>(V) / row.fittedCells, I});
    }
    return data;
}

// Starts spread over the curve's scales: a from Voc/40 to Voc/8, Io through
// open circuit, Rs and G both at 0 or both at a tenth of the curve's chords.
std::vector<TDiode> Starts(const std::vector<TPointL>& points)
{
    long double Isc = -points.front().I, Voc = points.back().V;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].I > 0 && points[i - 1].I <= 0) {
            Voc = points[i].V;
            break;
        }
    }
    std::vector<TDiode> starts;
    for (const long double share : {40.0L, 25.0L, 15.0L, 8.0L}) {
        const long double a = Voc / share;
        for (const long double chord : {0.0L, 0.1L}) {
            starts.push_back({Isc / std::expm1(Voc / a), Isc, chord * Voc / Isc, chord * Isc / Voc, a});
        }
    }
    return starts;
}

class BoundOptimum : public testing::TestWithParam<TBoundRow> {};

TEST_P(BoundOptimum, FitReachesTheIndependentMinimum)
{
    const TBoundRow& row = GetParam();
    const TData data = DataOf(row);
    const fittest::TReferenceMinimum reference = fittest::ReferenceMinimum(data.perCell, Starts(data.perCell));
    ASSERT_TRUE(std::isfinite(reference.sumSquares));
    ASSERT_EQ(reference.rsAtZero, row.rsOnBound) << "the case does not hold what it is named for";
    ASSERT_EQ(reference.gAtZero, row.gOnBound) << "the case does not hold what it is named for";

    const TFitResult r = FitCurve(data.fitted, {kArea, kTemperature, row.fittedCells});
    const TDiode fitted{static_cast<long double>(r.parameters.Jo) * kArea,
                        static_cast<long double>(r.parameters.Jph) * kArea, r.parameters.Rs, 1.0L / r.parameters.Rsh,
                        static_cast<long double>(r.parameters.n) * Vt()};
    const long double fittedSquares = fittest::ReferenceSumSquares(fitted, data.perCell);
    const double excess = static_cast<double>(std::sqrt(fittedSquares / reference.sumSquares) - 1);
    RecordProperty("rms_excess", std::to_string(excess));
    EXPECT_LE(excess, 1e-9);
    if (row.rsOnBound) {
        EXPECT_EQ(r.parameters.Rs, 0);
    }
    if (row.gOnBound) {
        EXPECT_TRUE(std::isinf(r.parameters.Rsh)) << r.parameters.Rsh;
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, BoundOptimum, testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
