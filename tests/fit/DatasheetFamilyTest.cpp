// The family of curves through a datasheet's points, on the facts that make
// its bracketed solves find every cell there is: at a fixed Rs the slope
// residual rises with a; along the family a falls while G and dVoc/dT rise;
// every member meets the three points on the exact model.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cell/Physics.h"
#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "fit/DatasheetFamily.h"
#include "fit/DatasheetTable.h"
#include "tests/fit/DatasheetCells.h"
#include "tests/support/RowName.h"

namespace {

using namespace datasheettest;
using charttest::PrintTo;

// Turns a known module into the four datasheet values its exact cell gives, so that a family can
// be built whose true cell is known. The order tests step Rs from 0 towards the family's series
// limit and compare each result with the one before, so the checks hold only if the steps run
// upwards. One test repeats this on datasheet rows read from files, and the last converts members
// into single cells and hands them to the exact model.
TDatasheetPoints PointsOf(const TKnownModule& m)
{
    const TKeyPoints k = ExactKeyPoints(m.cell, m.cells);
    return {*k.Isc, *k.Voc, *k.Imp, *k.Vmp};
}

class DatasheetFamilyOrder : public testing::TestWithParam<TKnownModule> {};

TEST_P(DatasheetFamilyOrder, SlopeResidualRisesWithThermalVoltageAtEveryRs)
{
    const TDatasheetFamily family(PointsOf(GetParam()));
    const double aHigh = 10 * family.Points().Voc;
    for (int i = 0; i < 20; ++i) {
        const double Rs = family.SeriesLimit() * i / 20;
        // Keeps the exponent (Voc - Vmp - Rs·Imp)/a at 700 or less, just under the value near 709
        // where exp overflows a double. It must be positive, because the steps below are ratios.
        const double aLow = (family.Points().Voc - family.Points().Vmp - Rs * family.Points().Imp) / 700;
        // Lets the first residual pass whatever its size; a NaN would still fail, since it
        // compares false.
        double previous = -INFINITY;
        for (int j = 0; j <= 400; ++j) {
            // Steps a by a constant ratio, so small values are sampled as densely as large ones: j
            // = 200 gives the geometric mean of aLow and aHigh.
            const double a = aLow * std::pow(aHigh / aLow, j / 400.0);
            const double r = family.Member(a, Rs).slopeResidual;
            EXPECT_GE(r, previous) << "Rs " << Rs << ", a " << a; // equal where the diode term is below rounding
            previous = r;
        }
    }
}

TEST_P(DatasheetFamilyOrder, AlongTheFamilyAFallsWhileShuntConductanceAndVocSlopeRise)
{
    const TKnownModule& m = GetParam();
    const TDatasheetFamily family(PointsOf(m));
    // The law takes alpha in amperes per kelvin, so the module's ratio is multiplied by Isc.
    const TTemperatureLaw law{m.alphaRatio * family.Points().Isc, kSiliconBandGap, kSiliconBandGapSlope};
    std::optional<TFamilyMember> previous;
    int members = 0;
    for (int i = 0; i < 500; ++i) {
        const double Rs = family.SeriesLimit() * i / 500;
        const std::optional<TFamilyMember> member = family.MemberAt(Rs, 10 * family.Points().Voc);
        // Members may be missing only at the low end of Rs. Once one has been found, a missing one
        // is a gap and fails.
        if (!member) {
            EXPECT_FALSE(previous.has_value()) << "a gap in the family at Rs " << Rs;
            continue;
        }
        ++members;
        EXPECT_GT(member->D, 0);
        // The residual is a conductance, so it is judged against Imp/Vmp: 8.5 A at 31 V gives
        // 0.274 S and a bound of about 2.7e-13.
        EXPECT_LE(std::fabs(member->slopeResidual), 1e-12 * family.Points().Imp / family.Points().Vmp);
        if (previous) {
            EXPECT_LT(member->a, previous->a) << "Rs " << Rs;
            EXPECT_GT(member->G, previous->G) << "Rs " << Rs;
            EXPECT_GT(family.VocSlope(*member, m.cell.T, law), family.VocSlope(*previous, m.cell.T, law))
                << "Rs " << Rs;
        }
        previous = member;
    }
    // With no gaps, more than 400 members of 500 means the first appears before step 100, and an
    // empty family cannot pass.
    EXPECT_GT(members, 400);
    EXPECT_LT(family.MemberAt(family.SeriesLimit() * (1 - 1e-9), 10 * family.Points().Voc)->G, family.ShuntLimit());
}

// The same order on real modules: the CEC library sample and the mPERT
// modules, with their own αIsc, at 300 Rs each along the family.
TEST(DatasheetFamilyOrder, HoldsForEveryRealModuleOfTheTestData)
{
    for (const char* file : {"/cec-sample.csv", "/mpert-stc.csv"}) {
        for (const TDatasheetRow& row : ReadDatasheetFile(std::string(LUMETTA_DATASHEETS_DIR) + file)) {
            // Throws if the row was refused, so every row of both files has to be readable.
            const TDatasheet& d = std::get<TDatasheet>(row.datasheet);
            const TDatasheetFamily family({d.Isc, d.Voc, d.Imp, d.Vmp});
            const auto& c = std::get<TTemperatureCoefficients>(d.datum);
            const TTemperatureLaw law{c.alphaIsc, c.bandGap, c.bandGapSlope};
            // Starts empty for each row, so members of different modules are not compared.
            std::optional<TFamilyMember> previous;
            for (int i = 0; i < 300; ++i) {
                const std::optional<TFamilyMember> m = family.MemberAt(family.SeriesLimit() * i / 300, 10 * d.Voc);
                if (!m) {
                    // ASSERT leaves the whole test at the first breach, instead of reporting up to
                    // 300 steps for each row.
                    ASSERT_FALSE(previous.has_value()) << row.name << ": a gap at step " << i;
                    continue;
                }
                if (previous) {
                    ASSERT_LT(m->a, previous->a) << row.name << ", step " << i;
                    ASSERT_GT(m->G, previous->G) << row.name << ", step " << i;
                    ASSERT_GT(family.VocSlope(*m, d.T, law), family.VocSlope(*previous, d.T, law))
                        << row.name << ", step " << i;
                }
                previous = m;
            }
        }
    }
}

// A member with a physical shunt is a cell of the model: on the exact model
// its module passes through the three points.
TEST_P(DatasheetFamilyOrder, MembersPassThroughTheThreePointsOnTheExactModel)
{
    const TKnownModule& m = GetParam();
    const TDatasheetPoints p = PointsOf(m);
    const TDatasheetFamily family(p);
    const double Vt = m.cells * physics::ThermalVoltage(m.cell.T);
    for (const double share : {0.3, 0.6, 0.9}) {
        const std::optional<TFamilyMember> member = family.MemberAt(family.SeriesLimit() * share, 10 * p.Voc);
        ASSERT_TRUE(member.has_value());
        // Without a positive G, the shunt resistance 1/G below would be infinite or negative.
        if (member->G <= 0) continue;
        // The family describes the whole module, the cell one of its cells in series. For 60
        // cells, a module Rs of 0.3 Ω becomes 0.005 Ω, and a G of 0.002 S becomes 1/(0.002·60) =
        // 8.33 Ω. Area 1 makes current densities equal to currents.
        const TCellParameters cell{1,
                                   family.SaturationCurrent(*member),
                                   family.Photocurrent(*member),
                                   member->Rs / m.cells,
                                   1 / (member->G * m.cells),
                                   member->a / Vt,
                                   m.cell.T};
        EXPECT_NEAR(-ExactCurrent(cell, 0, m.cells), p.Isc, 1e-11 * p.Isc) << share;
        EXPECT_NEAR(ExactVoltage(cell, 0, m.cells), p.Voc, 1e-11 * p.Voc) << share;
        EXPECT_NEAR(-ExactCurrent(cell, p.Vmp, m.cells), p.Imp, 1e-11 * p.Imp) << share;
        // Passing through (Vmp, Imp) does not make it the peak: dP/dV = I + V·dI/dV must vanish
        // there too.
        EXPECT_NEAR(ExactCurrent(cell, p.Vmp, m.cells) + p.Vmp * ExactSlope(cell, p.Vmp, m.cells), 0, 1e-10 * p.Imp)
            << share;
    }
}

INSTANTIATE_TEST_SUITE_P(KnownModules, DatasheetFamilyOrder, testing::ValuesIn(kKnownModules),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
