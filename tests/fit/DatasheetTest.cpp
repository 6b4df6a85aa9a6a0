// The five parameters from a datasheet: known cells and modules come back
// from the datasheets the exact model gives them, with each kind of fifth
// datum; infeasible datasheets are refused with their reasons; a fifth datum
// on the end of its interval is solved, and one just past it refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <variant>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "fit/Datasheet.h"
#include "tests/fit/DatasheetCells.h"
#include "tests/support/RowName.h"

namespace {

using namespace datasheettest;
using charttest::PrintTo;

TDatasheetSolution Solved(const TDatasheetOutcome& outcome)
{
    if (const auto* refusal = std::get_if<TDatasheetRefusal>(&outcome)) {
        ADD_FAILURE() << "refused, kind " << static_cast<int>(refusal->kind) << ", value " << refusal->value
                      << ", limit " << refusal->limit;
        return {};
    }
    return std::get<TDatasheetSolution>(outcome);
}

TDatasheetRefusal Refused(const TDatasheetOutcome& outcome)
{
    if (const auto* refusal = std::get_if<TDatasheetRefusal>(&outcome)) return *refusal;
    ADD_FAILURE() << "solved, n = " << std::get<TDatasheetSolution>(outcome).cell.n;
    return {.kind = TDatasheetRefusalKind::NotFinite};
}

double Relative(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// Every solution: resistances physical, and the four conditions met on the
// exact model as the solution reports them.
void ExpectPhysicalAndReproduced(const TDatasheet& d, const TDatasheetSolution& s)
{
    EXPECT_GE(s.cell.Rs, 0);
    EXPECT_GT(s.cell.Rsh, 0);
    EXPECT_GT(s.cell.Jo, 0);
    EXPECT_FALSE(std::isnan(s.cell.Rs) || std::isnan(s.cell.Rsh) || std::isnan(s.moduleRs) || std::isnan(s.moduleRsh));
    EXPECT_LE(s.WorstError(), kReproductionTolerance);
    // The reported errors are the exact model's, recomputed here.
    const TKeyPoints k = ExactKeyPoints(s.cell, d.cells);
    ASSERT_TRUE(k.Vmp.has_value());
    EXPECT_LE(Relative(*k.Isc, d.Isc), 1e-9);
    EXPECT_LE(Relative(*k.Voc, d.Voc), 1e-9);
    EXPECT_LE(Relative(*k.Imp, d.Imp), 1e-9);
    EXPECT_LE(Relative(*k.Vmp, d.Vmp), 1e-6); // the power's maximum is flat: Vmp moves with its square root
    EXPECT_EQ(s.moduleRs, s.cell.Rs * d.cells);
}

class DatasheetRecovery : public testing::TestWithParam<std::tuple<TKnownModule, TDatumKind>> {};

// From data made by the exact model, each module's cell comes back: within
// 1e-8 with n or Rsh given, within 1e-6 from the temperature coefficients
// (they are differences of the exact model, good to about 1e-10).
TEST_P(DatasheetRecovery, KnownCellComesBackAndReproducesItsPoints)
{
    const auto& [module, kind] = GetParam();
    const TDatasheet d = KnownDatasheet(module, kind);
    const TDatasheetSolution s = Solved(SolveDatasheet(d));
    const double tolerance = kind == TDatumKind::Coefficients ? 1e-6 : 1e-8;
    EXPECT_LE(Relative(s.cell.Jo, module.cell.Jo), tolerance * 10) << s.cell.Jo; // Jo moves as exp(Voc/a) with n
    EXPECT_LE(Relative(s.cell.Jph, module.cell.Jph), tolerance) << s.cell.Jph;
    EXPECT_LE(Relative(s.cell.Rs, module.cell.Rs), tolerance) << s.cell.Rs;
    EXPECT_LE(Relative(s.cell.Rsh, module.cell.Rsh), tolerance) << s.cell.Rsh;
    EXPECT_LE(Relative(s.cell.n, module.cell.n), tolerance) << s.cell.n;
    EXPECT_EQ(s.cell.S, module.cell.S);
    EXPECT_EQ(s.cell.T, module.cell.T);
    ExpectPhysicalAndReproduced(d, s);
    // The known n lies inside the interval the four points allow.
    EXPECT_LE(module.cell.n, s.ideality.high);
    if (kind == TDatumKind::Coefficients) {
        ASSERT_TRUE(s.coefficients.has_value());
        const TTemperatureCoefficients& c = std::get<TTemperatureCoefficients>(d.datum);
        EXPECT_LE(s.coefficients->betaError, 1e-7);
        EXPECT_LE(s.coefficients->alphaError, 1e-7);
        EXPECT_LE(Relative(s.coefficients->betaVoc, c.betaVoc), 1e-7);
    } else {
        EXPECT_FALSE(s.coefficients.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    KnownModules, DatasheetRecovery,
    testing::Combine(testing::ValuesIn(kKnownModules),
                     testing::Values(TDatumKind::Coefficients, TDatumKind::Ideality, TDatumKind::Shunt)),
    [](const auto& info) { return std::string(std::get<0>(info.param).name) + DatumName(std::get<1>(info.param)); });

// A 60-cell module's datasheet, as the tables below change it.
TDatasheet Sixty(const TFifthDatum& datum) { return KnownDatasheet(kKnownModules[1], datum); }

struct TRefusalCase {
    const char* name;
    TDatasheet datasheet;
    TDatasheetRefusalKind kind;
    TDatasheetDatum datum = TDatasheetDatum::Isc;
};

TDatasheet With(TDatasheet d, double TDatasheet::*member, double value)
{
    d.*member = value;
    return d;
}

TDatasheet WithCells(TDatasheet d, int cells)
{
    d.cells = cells;
    return d;
}

TDatasheet WithCoefficients(double beta, double alpha, double gap = kSiliconBandGap)
{
    return Sixty(TTemperatureCoefficients{beta, alpha, gap, kSiliconBandGapSlope});
}

const TDatasheet kSixtyByN = Sixty(TIdealityDatum{1.05});
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class DatasheetRefusal : public testing::TestWithParam<TRefusalCase> {};

TEST_P(DatasheetRefusal, NamesItsReason)
{
    const TRefusalCase& c = GetParam();
    const TDatasheetRefusal refusal = Refused(SolveDatasheet(c.datasheet));
    EXPECT_EQ(refusal.kind, c.kind);
    if (c.kind == TDatasheetRefusalKind::NotFinite || c.kind == TDatasheetRefusalKind::NotPositive) {
        EXPECT_EQ(refusal.datum, c.datum);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Infeasible, DatasheetRefusal,
    testing::Values(
        TRefusalCase{"IscNaN", With(kSixtyByN, &TDatasheet::Isc, kNaN), TDatasheetRefusalKind::NotFinite},
        TRefusalCase{"VocZero", With(kSixtyByN, &TDatasheet::Voc, 0), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::Voc},
        TRefusalCase{"ImpNegative", With(kSixtyByN, &TDatasheet::Imp, -8), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::Imp},
        TRefusalCase{"VmpInfinite", With(kSixtyByN, &TDatasheet::Vmp, kInf), TDatasheetRefusalKind::NotFinite,
                     TDatasheetDatum::Vmp},
        TRefusalCase{"AreaZero", With(kSixtyByN, &TDatasheet::S, 0), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::S},
        TRefusalCase{"TemperatureNegative", With(kSixtyByN, &TDatasheet::T, -25), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::T},
        TRefusalCase{"NoCells", WithCells(kSixtyByN, 0), TDatasheetRefusalKind::CellsOutOfRange},
        TRefusalCase{"TooManyCells", WithCells(kSixtyByN, 10001), TDatasheetRefusalKind::CellsOutOfRange},
        TRefusalCase{"ImpEqualsIsc", With(kSixtyByN, &TDatasheet::Imp, kSixtyByN.Isc),
                     TDatasheetRefusalKind::PeakCurrentNotBelowIsc},
        TRefusalCase{"VmpAboveVoc", With(kSixtyByN, &TDatasheet::Vmp, kSixtyByN.Voc * 1.01),
                     TDatasheetRefusalKind::PeakVoltageNotBelowVoc},
        TRefusalCase{"ImpHalfOfIsc", With(kSixtyByN, &TDatasheet::Imp, kSixtyByN.Isc / 2),
                     TDatasheetRefusalKind::PeakCurrentAtMostHalf},
        TRefusalCase{"VmpBelowHalfOfVoc", With(kSixtyByN, &TDatasheet::Vmp, kSixtyByN.Voc * 0.45),
                     TDatasheetRefusalKind::PeakVoltageAtMostHalf},
        TRefusalCase{"IdealityTwo", Sixty(TIdealityDatum{2}), TDatasheetRefusalKind::IdealityAbove},
        TRefusalCase{"IdealityZero", Sixty(TIdealityDatum{0}), TDatasheetRefusalKind::NotPositive, TDatasheetDatum::n},
        TRefusalCase{"IdealityTinyJoUnderflows", Sixty(TIdealityDatum{0.01}), TDatasheetRefusalKind::BeyondDoubleRange},
        TRefusalCase{"ShuntNegative", Sixty(TShuntDatum{-100}), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::Rsh},
        TRefusalCase{"ShuntBelowChordLimit", Sixty(TShuntDatum{50}), TDatasheetRefusalKind::ShuntBelow},
        // −0.34 meant as %/K, given as V/K: far below what any n allows.
        TRefusalCase{"BetaPercentTakenAsVoltsPerKelvin", WithCoefficients(-0.34, 0.0045),
                     TDatasheetRefusalKind::VocSlopeBelow},
        TRefusalCase{"BetaPositive", WithCoefficients(0.2, 0.0045), TDatasheetRefusalKind::VocSlopeAbove},
        TRefusalCase{"BetaNaN", WithCoefficients(kNaN, 0.0045), TDatasheetRefusalKind::NotFinite,
                     TDatasheetDatum::BetaVoc},
        TRefusalCase{"BandGapZero", WithCoefficients(-0.12, 0.0045, 0), TDatasheetRefusalKind::NotPositive,
                     TDatasheetDatum::BandGap}),
    [](const auto& info) { return std::string(info.param.name); });

// A 144-cell module whose n interval ends where Rs reaches 0 (its Rsh stays
// finite there), so that Rsh too has an upper end.
TEST(DatasheetRefusal, ShuntAboveItsLargestWhereSeriesResistanceVanishes)
{
    const TKnownModule& module = kKnownModules[3];
    const TDatasheet d = KnownDatasheet(module, TShuntDatum{module.cell.Rsh * module.cells});
    const TDatasheetSolution s = Solved(SolveDatasheet(d));
    ASSERT_EQ(s.ideality.end, TIdealityEnd::SeriesResistanceZero);
    const TDatasheetSolution atEnd = Solved(SolveDatasheet(KnownDatasheet(module, TIdealityDatum{s.ideality.high})));
    EXPECT_EQ(atEnd.cell.Rs, 0);
    const TDatasheetRefusal refusal =
        Refused(SolveDatasheet(KnownDatasheet(module, TShuntDatum{atEnd.moduleRsh * 1.001})));
    EXPECT_EQ(refusal.kind, TDatasheetRefusalKind::ShuntAbove);
    EXPECT_EQ(refusal.end, TIdealityEnd::SeriesResistanceZero);
    EXPECT_LE(Relative(refusal.limit, atEnd.moduleRsh), 1e-9);
}

// The interval's end: n exactly at it gives the end's cell (Rs = 0 or Rsh =
// ∞), physical and reproducing its points; n a part in 10^9 above it is
// refused with the end as the limit. The same end reached through Rsh and
// βVoc gives the same cell.
class DatasheetEdge : public testing::TestWithParam<TKnownModule> {};

TEST_P(DatasheetEdge, DatumOnTheEndIsSolvedAndJustPastItRefused)
{
    const TKnownModule& module = GetParam();
    const std::variant<TIdealityInterval, TDatasheetRefusal> interval =
        IdealityInterval(KnownDatasheet(module, TIdealityDatum{1}));
    ASSERT_TRUE(std::holds_alternative<TIdealityInterval>(interval));
    const TIdealityInterval i = std::get<TIdealityInterval>(interval);
    ASSERT_NE(i.end, TIdealityEnd::Unbounded);

    const TDatasheet atEnd = KnownDatasheet(module, TIdealityDatum{i.high});
    const TDatasheetSolution s = Solved(SolveDatasheet(atEnd));
    ExpectPhysicalAndReproduced(atEnd, s);
    if (i.end == TIdealityEnd::ShuntInfinite) {
        EXPECT_TRUE(std::isinf(s.cell.Rsh));
        EXPECT_TRUE(std::isinf(s.moduleRsh));
    } else {
        EXPECT_EQ(s.cell.Rs, 0);
    }

    const TDatasheetRefusal past = Refused(SolveDatasheet(KnownDatasheet(module, TIdealityDatum{i.high * (1 + 1e-9)})));
    EXPECT_EQ(past.kind, TDatasheetRefusalKind::IdealityAbove);
    EXPECT_EQ(past.limit, i.high);
    EXPECT_EQ(past.end, i.end);

    // Just inside, every resistance is physical and finite.
    const TDatasheet inside = KnownDatasheet(module, TIdealityDatum{i.high * (1 - 1e-6)});
    const TDatasheetSolution near = Solved(SolveDatasheet(inside));
    ExpectPhysicalAndReproduced(inside, near);
    EXPECT_TRUE(std::isfinite(near.cell.Rsh));
    EXPECT_GT(near.cell.Rs, 0);

    // βVoc of the end's cell, as the lowest βVoc the module allows, leads back to it.
    const TKeyPoints k = ExactKeyPoints(module.cell, module.cells);
    const TTemperatureCoefficients known = KnownCoefficients(module, *k.Isc);
    const TDatasheetSolution byBeta = Solved(SolveDatasheet(KnownDatasheet(module, known)));
    TTemperatureCoefficients lowest = known;
    lowest.betaVoc = -1e3;
    const TDatasheetRefusal below = Refused(SolveDatasheet(KnownDatasheet(module, lowest)));
    ASSERT_EQ(below.kind, TDatasheetRefusalKind::VocSlopeBelow);
    lowest.betaVoc = below.limit;
    const TDatasheetSolution onBetaEnd = Solved(SolveDatasheet(KnownDatasheet(module, lowest)));
    EXPECT_LE(Relative(onBetaEnd.cell.n, i.high), 1e-9);
    EXPECT_LT(byBeta.cell.n, onBetaEnd.cell.n);
}

INSTANTIATE_TEST_SUITE_P(KnownModules, DatasheetEdge, testing::ValuesIn(kKnownModules),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
