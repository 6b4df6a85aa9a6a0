#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cell/exact/KeyPoints.h"
#include "tests/cell/exact/BisectedCell.h"
#include "tests/cell/exact/ModuleTable.h"
#include "tests/cell/exact/RandomModules.h"
#include "tests/support/RowName.h"

// The modules, which live in the global namespace, by name in test listings.
using charttest::PrintTo;

namespace {

using reference::TBisectedCell;
using reference::TFloat;

// The promised tolerance, relative, for every key point.
constexpr double kRelative = 1e-13;

double RelativeError(double got, const TFloat& want) { return static_cast<double>(abs((TFloat(got) - want) / want)); }

std::vector<TModule> GeneratingModules()
{
    std::vector<TModule> modules;
    for (const TModule& m : kModules) {
        if (m.p.Jph > 0 && (m.p.Jo > 0 || !std::isinf(m.p.Rsh))) modules.push_back(m);
    }
    return modules;
}

// Isc = −I(0) and Voc, where I = 0, each within 1e-13 of the reference's
// roots (or 1e-18 A, as every current), and the reference's current at the
// returned Voc within what 1e-13 of Voc allows (the current's slope times
// 1e-13·Voc, or 1e-18 A).
void ExpectShortAndOpenCircuit(const TBisectedCell& ref, const TKeyPoints& k)
{
    ASSERT_TRUE(k.Isc && k.Voc);
    const TFloat Isc = -ref.Current(0);
    EXPECT_LE(static_cast<double>(abs(*k.Isc - Isc)), std::max(kRelative * static_cast<double>(Isc), 1e-18)) << *k.Isc;
    EXPECT_LE(RelativeError(*k.Voc, ref.Voltage(0)), kRelative) << *k.Voc;
    const double IatVoc = static_cast<double>(abs(ref.Current(*k.Voc)));
    EXPECT_LE(IatVoc, std::max(static_cast<double>(ref.Slope(*k.Voc)) * kRelative * *k.Voc, 1e-18));
}

// The maximum power point: d(V·I)/dV by the reference changes sign within
// 1e-13·Vmp of the returned Vmp (it rises with V, as V·I is convex), so the
// true Vmp lies there; Imp is the reference's current there, delivered;
// Pmax, FF and u follow from the reference's values, each within 1e-13.
void ExpectMaximumPowerPoint(const TModule& m, const TBisectedCell& ref, const TKeyPoints& k)
{
    ASSERT_TRUE(k.Voc && k.Vmp && k.Imp && k.Pmax && k.FF && k.u);
    const double Vmp = *k.Vmp;
    ASSERT_TRUE(Vmp > 0 && Vmp < *k.Voc) << Vmp;
    EXPECT_LT(ref.PowerSlope(Vmp * (1 - kRelative)), 0) << Vmp;
    EXPECT_GT(ref.PowerSlope(Vmp * (1 + kRelative)), 0) << Vmp;

    const TFloat Imp = -ref.Current(Vmp);
    EXPECT_LE(RelativeError(*k.Imp, Imp), kRelative) << *k.Imp;
    const TFloat Pmax = Vmp * Imp;
    EXPECT_LE(RelativeError(*k.Pmax, Pmax), kRelative) << *k.Pmax;
    const TFloat FF = Pmax / (ref.Voltage(0) * -ref.Current(0));
    EXPECT_LE(RelativeError(*k.FF, FF), kRelative) << *k.FF;
    const TFloat u = Pmax * 100 / (TFloat("0.1") * m.p.S * m.cells);
    EXPECT_LE(RelativeError(*k.u, u), kRelative) << *k.u;
}

class KeyPointsAgainstReference : public ::testing::TestWithParam<TModule> {};

TEST_P(KeyPointsAgainstReference, ShortCircuitCurrentAndOpenCircuitVoltage)
{
    const TModule& m = GetParam();
    ExpectShortAndOpenCircuit(TBisectedCell(m.p, m.cells), ExactKeyPoints(m.p, m.cells));
}

TEST_P(KeyPointsAgainstReference, MaximumPowerPointAndTheFiguresFromIt)
{
    const TModule& m = GetParam();
    ExpectMaximumPowerPoint(m, TBisectedCell(m.p, m.cells), ExactKeyPoints(m.p, m.cells));
}

INSTANTIATE_TEST_SUITE_P(Modules, KeyPointsAgainstReference, ::testing::ValuesIn(GeneratingModules()),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixty random modules with a generating quadrant, all their key points.
TEST(KeyPointsAgainstReferenceAtRandom, SixtyModules)
{
    TRandomModules random(7);
    for (int found = 0; found < 60;) {
        const TModule m = random.Next();
        if (m.p.Jph <= 0) continue;
        ++found;
        SCOPED_TRACE(Describe(m));
        const TBisectedCell ref(m.p, m.cells);
        const TKeyPoints k = ExactKeyPoints(m.p, m.cells);
        ExpectShortAndOpenCircuit(ref, k);
        ExpectMaximumPowerPoint(m, ref, k);
    }
}

// A key point that does not exist is absent: with no photocurrent, or a
// negative one, there is no generating quadrant; a module with neither diode
// nor shunt passes −S·Jph at every voltage and has no open circuit; outside
// the valid range nothing is defined.
struct TAbsentCase {
    const char* name;
    TCellParameters p;
    int cells;
    std::optional<double> Isc;
};

class KeyPointsAbsent : public ::testing::TestWithParam<TAbsentCase> {};

TEST_P(KeyPointsAbsent, AreReportedAbsentNeverAsNumbers)
{
    const TAbsentCase& c = GetParam();
    const TKeyPoints k = ExactKeyPoints(c.p, c.cells);
    EXPECT_EQ(k.Isc, c.Isc);
    EXPECT_FALSE(k.Voc);
    EXPECT_FALSE(k.Vmp);
    EXPECT_FALSE(k.Imp);
    EXPECT_FALSE(k.Pmax);
    EXPECT_FALSE(k.FF);
    EXPECT_FALSE(k.u);
}

const TAbsentCase kAbsentCases[] = {
    {"Dark", {0.5, 1e-13, 0, 10, 50000, 1, 300}, 1, std::nullopt},
    {"DarkModule", {125, 1e-12, 0, 0.005, 100, 1.2, 298.15}, 36, std::nullopt},
    {"NegativePhotocurrent", {0.5, 1e-13, -0.01, 10, 50000, 1, 300}, 1, std::nullopt},
    {"NoDiodeNoShunt", {0.5, 0, 0.01, 10, kNoShunt, 1, 300}, 1, 0.005},
    {"NoDiodeNoShuntModule", {0.5, 0, 0.01, 10, kNoShunt, 1, 300}, 36, 0.005},
    {"InvalidArea", {-0.5, 1e-13, 0.01, 10, 50000, 1, 300}, 1, std::nullopt},
    {"InvalidCells", kDefaultCell, 0, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, KeyPointsAbsent, ::testing::ValuesIn(kAbsentCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
