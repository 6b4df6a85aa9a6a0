#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "cell/exact/ExactCell.h"
#include "tests/cell/exact/BisectedCell.h"
#include "tests/cell/exact/ModuleTable.h"
#include "tests/cell/exact/RandomModules.h"
#include "tests/support/RowName.h"

// The modules, which live in the global namespace, by name in test listings.
using charttest::PrintTo;

namespace {

using reference::TBisectedCell;
using reference::TFloat;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The promised tolerances (the solvers aim ten times lower, so a rounding
// more or less in the reference's inputs cannot matter).
constexpr double kRelative = 1e-13;
constexpr double kCurrentFloor = 1e-18; // [A]
constexpr double kVoltageFloor = 1e-18; // [V]
// A slope has the relative tolerance down to the smallest normal double;
// below, far into reverse bias without a shunt, it is as fine as the
// subnormals are [S].
constexpr double kSlopeFloor = kRelative * std::numeric_limits<double>::min();

double Tolerance(const TFloat& value, double floor)
{
    return std::max(kRelative * static_cast<double>(abs(value)), floor);
}

double Error(double got, const TFloat& want) { return static_cast<double>(abs(TFloat(got) - want)); }

// Voltages of one cell [V], the module's being N times these: far reverse
// bias, short circuit and its neighbourhood, the knee, forward bias up to
// where exp(q·v/(n·k·T)) is no double (18.5 V at 300 K with n = 1: the
// current of Rs = 0 is still one), and far beyond.
const double kCellVoltages[] = {-1000, -10, -1,  -0.1, -1e-3, 0, 1e-9, 1e-3, 0.1, 0.3,
                                0.5,   0.6, 0.7, 0.8,  1,     2, 5,    18.5, 100, 1e4};

// Fractions of the module's open-circuit voltage, where the diode's current
// cancels the photocurrent and the current is small beside both.
const double kVocFractions[] = {0.5, 0.9, 0.99, 0.999999, 1, 1.000001, 1.01, 1.1};

bool HasOpenCircuit(const TModule& m) { return m.p.Jph > 0 && (m.p.Jo > 0 || !std::isinf(m.p.Rsh)); }

std::vector<double> VoltagesOf(const TModule& m, const TBisectedCell& ref)
{
    std::vector<double> V;
    for (double v : kCellVoltages) V.push_back(v * m.cells);
    if (HasOpenCircuit(m)) {
        const double Voc = static_cast<double>(ref.Voltage(0));
        for (double f : kVocFractions) V.push_back(f * Voc);
    }
    return V;
}

class ExactAgainstReference : public ::testing::TestWithParam<TModule> {};

// Every current within max(1e-13·|I|, 1e-18 A) of the reference root, the
// promise; a current beyond a double is +∞. Every slope within 1e-13 of the
// reference's implicit derivative at its own root.
TEST_P(ExactAgainstReference, CurrentAndSlopeAtEveryVoltage)
{
    const TModule& m = GetParam();
    const TBisectedCell ref(m.p, m.cells);
    for (double V : VoltagesOf(m, ref)) {
        const TFloat I = ref.Current(V);
        const double got = ExactCurrent(m.p, V, m.cells);
        if (I > std::numeric_limits<double>::max()) {
            EXPECT_EQ(got, kInfinity) << "V=" << V;
            continue;
        }
        EXPECT_LE(Error(got, I), Tolerance(I, kCurrentFloor)) << "V=" << V << " I=" << I.str(20) << " got " << got;

        const TFloat c = ref.JunctionConductance(TFloat(V) / m.cells - TFloat(m.p.Rs) * I);
        const TFloat slope = c / (1 + m.p.Rs * c) / m.cells;
        const double gotSlope = ExactSlope(m.p, V, m.cells);
        EXPECT_LE(Error(gotSlope, slope), Tolerance(slope, kSlopeFloor))
            << "V=" << V << " dI/dV=" << slope.str(20) << " got " << gotSlope;
    }
}

// At the current of every voltage above (rounded to a double), the voltage
// within max(1e-13·|V|, 1e-18 V) of the reference's. Near short circuit this
// voltage is tiny beside the junction voltage and the series drop that
// cancel in it. Without a shunt, a current at or below −S·(Jo + Jph) has no
// voltage: NaN, or −∞ where it is the limit.
TEST_P(ExactAgainstReference, VoltageAtTheCurrentOfEveryVoltage)
{
    const TModule& m = GetParam();
    const TBisectedCell ref(m.p, m.cells);
    for (double V : VoltagesOf(m, ref)) {
        const double I = static_cast<double>(ref.Current(V));
        if (!std::isfinite(I)) continue;
        const double got = ExactVoltage(m.p, I, m.cells);
        if (std::isinf(m.p.Rsh)) {
            const TFloat above = TFloat(I) + TFloat(m.p.S) * m.p.Jo + TFloat(m.p.S) * m.p.Jph;
            if (above < 0) {
                EXPECT_TRUE(std::isnan(got)) << "I=" << I << " got " << got;
                continue;
            }
            if (above == 0) {
                EXPECT_EQ(got, -kInfinity) << "I=" << I;
                continue;
            }
        }
        const TFloat want = ref.Voltage(I);
        EXPECT_LE(Error(got, want), Tolerance(want, kVoltageFloor))
            << "I=" << I << " (at " << V << " V) V=" << want.str(20) << " got " << got;
    }
}

INSTANTIATE_TEST_SUITE_P(Modules, ExactAgainstReference, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

// Two hundred random modules, each at voltages across its curve and next to
// its Voc: the same promises as the table above.
TEST(ExactAgainstReferenceAtRandom, CurrentVoltageAndSlopeOfTwoHundredModules)
{
    TRandomModules random(20240601);
    for (int c = 0; c < 200; ++c) {
        const TModule m = random.Next();
        const TBisectedCell ref(m.p, m.cells);
        std::vector<double> voltages;
        for (int i = 0; i < 3; ++i) voltages.push_back(random.Uniform(-2, 2) * m.cells);
        if (HasOpenCircuit(m)) voltages.push_back(static_cast<double>(ref.Voltage(0)) * random.Uniform(0.999, 1.001));
        for (double V : voltages) {
            const TFloat I = ref.Current(V);
            const double got = ExactCurrent(m.p, V, m.cells);
            if (I > std::numeric_limits<double>::max()) {
                EXPECT_EQ(got, kInfinity) << Describe(m) << " V=" << V;
                continue;
            }
            EXPECT_LE(Error(got, I), Tolerance(I, kCurrentFloor))
                << Describe(m) << " V=" << V << " I=" << I.str(20) << " got " << got;

            const TFloat conductance = ref.JunctionConductance(TFloat(V) / m.cells - TFloat(m.p.Rs) * I);
            const TFloat slope = conductance / (1 + m.p.Rs * conductance) / m.cells;
            EXPECT_LE(Error(ExactSlope(m.p, V, m.cells), slope), Tolerance(slope, kSlopeFloor))
                << Describe(m) << " V=" << V;

            const double Id = static_cast<double>(I);
            if (std::isinf(m.p.Rsh) && TFloat(Id) + TFloat(m.p.S) * m.p.Jo + TFloat(m.p.S) * m.p.Jph <= 0) continue;
            const TFloat Vref = ref.Voltage(Id);
            EXPECT_LE(Error(ExactVoltage(m.p, Id, m.cells), Vref), Tolerance(Vref, kVoltageFloor))
                << Describe(m) << " I=" << Id << " V=" << Vref.str(20);
        }
    }
}

// Close to the open-circuit voltage the current is the small difference of
// the diode's current and the photocurrent, each some 1e2 to 1e13 times
// larger: a double evaluation of the equation would be off by more than the
// current itself. The voltages of a double on either side of Voc and a few
// units of the last place around it, for the largest photocurrents.
TEST(ExactCurrentNearOpenCircuit, HoldsTheRelativeToleranceAtTheNeighbouringDoubles)
{
    for (const char* name : {"Default", "Wafer10A", "Concentrator1kA", "Module72", "String10000"}) {
        const TModule& m = *std::find_if(std::begin(kModules), std::end(kModules),
                                         [&](const TModule& row) { return std::string(row.name) == name; });
        const TBisectedCell ref(m.p, m.cells);
        double V = std::nextafter(static_cast<double>(ref.Voltage(0)), 0.0);
        for (int i = 0; i < 4; ++i, V = std::nextafter(V, kInfinity)) {
            const TFloat I = ref.Current(V);
            EXPECT_LE(Error(ExactCurrent(m.p, V, m.cells), I), Tolerance(I, kCurrentFloor))
                << name << " V=" << V << " I=" << I.str(20);
        }
    }
}

// Far forward, q·V/(n·k·T) is far beyond a double's exp: with Rs > 0 the
// current stays about (V − 1 V)/Rs (the junction takes about 1 V at 2 kA;
// hence the tolerance of 1 A), with Rs = 0 it is +∞ once it is beyond a
// double, and so is the slope, while just below that it is still a number.
TEST(ExactCurrentFarForward, StaysFiniteWithSeriesResistanceAndOverflowsOnlyWithout)
{
    const TCellParameters lit = kDefaultCell;
    TCellParameters noSeries = kDefaultCell;
    noSeries.Rs = 0;
    EXPECT_NEAR(ExactCurrent(lit, 2e4), 2e3, 1);
    EXPECT_EQ(ExactCurrent(noSeries, 20), kInfinity);
    EXPECT_EQ(ExactSlope(noSeries, 20), kInfinity);
    // The exponent 715.6 is beyond exp's range, the current 6.8e296 A is not.
    const double I = ExactCurrent(noSeries, 18.5);
    EXPECT_TRUE(std::isfinite(I));
    EXPECT_GT(I, 1e296);
}

// Without a shunt the current never falls below −S·(Jo + Jph): that current
// is reached only at −∞, and below it there is no voltage. Without a diode
// either, the cell is a current source with no voltage of its own.
TEST(ExactVoltageWithoutShunt, IsMinusInfinityAtTheReverseLimitAndNaNBelow)
{
    const TCellParameters noShunt{1, 0.25, 0.5, 1, kNoShunt, 1, 300}; // Io + Iph = 0.75 A exactly
    EXPECT_EQ(ExactVoltage(noShunt, -0.75), -kInfinity);
    EXPECT_TRUE(std::isnan(ExactVoltage(noShunt, -0.76)));
    EXPECT_TRUE(std::isfinite(ExactVoltage(noShunt, -0.74)));

    const TCellParameters currentSource{1, 0, 0.5, 1, kNoShunt, 1, 300};
    for (double V : {-10.0, 0.0, 0.7, 100.0}) EXPECT_EQ(ExactCurrent(currentSource, V), -0.5) << V;
    for (double I : {-1.0, -0.5, 0.0}) EXPECT_TRUE(std::isnan(ExactVoltage(currentSource, I))) << I;
}

// Parameters outside the valid range, and a voltage or current that is not
// finite, give NaN from every function; a curve is NaN throughout.
struct TInvalidCase {
    const char* name;
    TCellParameters p;
    int cells;
};

class ExactOutsideTheValidRange : public ::testing::TestWithParam<TInvalidCase> {};

TEST_P(ExactOutsideTheValidRange, AnswersNaN)
{
    const TInvalidCase& c = GetParam();
    EXPECT_TRUE(std::isnan(ExactCurrent(c.p, 0.5, c.cells)));
    EXPECT_TRUE(std::isnan(ExactVoltage(c.p, -0.001, c.cells)));
    EXPECT_TRUE(std::isnan(ExactSlope(c.p, 0.5, c.cells)));
    const std::vector<double> V = {0, 0.5};
    std::vector<double> I(2, 0.0);
    ExactCurve(c.p, c.cells, V, I);
    EXPECT_TRUE(std::isnan(I[0]) && std::isnan(I[1]));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const TInvalidCase kInvalidCases[] = {
    {"SZero", {0, 1e-13, 0.01, 10, 50000, 1, 300}, 1},
    {"JoNegative", {0.5, -1e-13, 0.01, 10, 50000, 1, 300}, 1},
    {"JphNaN", {0.5, 1e-13, kNaN, 10, 50000, 1, 300}, 1},
    {"RsNegative", {0.5, 1e-13, 0.01, -1, 50000, 1, 300}, 1},
    {"RsInfinite", {0.5, 1e-13, 0.01, kInfinity, 50000, 1, 300}, 1},
    {"RshZero", {0.5, 1e-13, 0.01, 10, 0, 1, 300}, 1},
    {"RshNaN", {0.5, 1e-13, 0.01, 10, kNaN, 1, 300}, 1},
    {"NZero", {0.5, 1e-13, 0.01, 10, 50000, 0, 300}, 1},
    {"TZero", {0.5, 1e-13, 0.01, 10, 50000, 1, 0}, 1},
    {"TInfinite", {0.5, 1e-13, 0.01, 10, 50000, 1, kInfinity}, 1},
    // n·k·T finite in each factor, beyond a double in the product.
    {"ThermalVoltageBeyondADouble", {0.5, 1e-13, 0.01, 10, 50000, 1e300, 1e300}, 1},
    {"NoCells", kDefaultCell, 0},
    {"TenThousandAndOneCells", kDefaultCell, 10001},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExactOutsideTheValidRange, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExactOutsideTheValidRange, NonFiniteVoltageOrCurrentAnswersNaN)
{
    for (double x : {kNaN, kInfinity, -kInfinity}) {
        EXPECT_TRUE(std::isnan(ExactCurrent(kDefaultCell, x))) << x;
        EXPECT_TRUE(std::isnan(ExactVoltage(kDefaultCell, x))) << x;
        EXPECT_TRUE(std::isnan(ExactSlope(kDefaultCell, x))) << x;
    }
}

// A curve is ExactCurrent at each of its voltages, bit for bit, for a module
// (whose voltage is divided among its cells) and for the Rs = 0 limit.
TEST(ExactCurve, IsExactCurrentAtEveryVoltage)
{
    std::vector<double> V;
    for (int i = 0; i <= 300; ++i) V.push_back(-5 + 0.1 * i);
    for (const TModule& m : kModules) {
        std::vector<double> I(V.size());
        ExactCurve(m.p, m.cells, V, I);
        for (std::size_t i = 0; i < V.size(); ++i) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(I[i]),
                      std::bit_cast<std::uint64_t>(ExactCurrent(m.p, V[i], m.cells)))
                << m.name << " V=" << V[i];
        }
    }
}

TEST(ExactCurve, RefusesSpansOfDifferentLengthsAndLeavesTheCurrentsAlone)
{
    const std::vector<double> V = {0, 0.1, 0.2};
    std::vector<double> I = {7, 7};
    EXPECT_THROW(ExactCurve(kDefaultCell, 1, V, I), std::invalid_argument);
    EXPECT_EQ(I, (std::vector<double>{7, 7}));
}

} // namespace
