#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "cell/FloatingPointFault.h"
#include "cell/Solver.h"
#include "tests/support/ReferenceCells.h"

namespace {

constexpr const TCellParameters& kDefaults = kDefaultCell;

TEST(Solver, StartAtOrAboveTheBoundHasNoSolution)
{
    // Jo = 0 with a huge Rs faults at any evaluated current, so a returned
    // nothing proves no residual was evaluated.
    const TCellParameters faulting{0.5, 0, 0.01, 1e5, 50000, 1, 300};
    EXPECT_EQ(SolveOperatingPoint(-0.2, 0.01, faulting), std::nullopt);
    EXPECT_EQ(SolveOperatingPoint(-0.2, 5.0, faulting), std::nullopt);
}

TEST(Solver, DefaultCellAtReverseBias)
{
    const std::optional<double> I = SolveOperatingPoint(-0.2, -0.0051, kDefaults);
    ASSERT_TRUE(I);
    EXPECT_NEAR(*I, -0.005003, 5e-7);
    EXPECT_LE(std::fabs(CellResidual(-0.2, *I, kDefaults)), 5e-8);
    // The previous step was still outside the band: the walk returns the first hit.
    EXPECT_GT(std::fabs(CellResidual(-0.2, *I - 1e-8, kDefaults)), 5e-8);
}

TEST(Solver, WithoutSeriesResistanceReturnsTheFirstStepWithinTheBandBelowTheExplicitCurrent)
{
    TCellParameters p = kDefaults;
    p.Rs = 0;
    for (const double V : {-0.2, 0.0, 0.3, 0.6}) {
        const double q = 1.602e-19, k = 1.381e-23;
        const double exact = p.S * p.Jo * (std::exp(q * V / (p.n * p.T * k)) - 1) + V / p.Rsh - p.S * p.Jph;
        const double start = exact - 1e-6;
        const std::optional<double> I = SolveOperatingPoint(V, start, p);
        ASSERT_TRUE(I) << V;
        EXPECT_LE(exact - *I, 5e-8 + 1e-15) << V;
        EXPECT_GT(exact - *I, 5e-8 - 1e-8 - 1e-15) << V;
    }
}

TEST(Solver, RootAboveTheBoundHasNoSolution)
{
    // At 0.9 V the default cell draws far more than 0.01 A.
    EXPECT_EQ(SolveOperatingPoint(0.9, 0.0099, kDefaults), std::nullopt);
}

TEST(Solver, StartAboveTheRootHasNoSolutionUnlessWithinTheBand)
{
    const double root = *SolveOperatingPoint(0.3, -0.006, kDefaults);
    EXPECT_EQ(SolveOperatingPoint(0.3, root + 1e-6, kDefaults), std::nullopt);
    EXPECT_EQ(SolveOperatingPoint(0.3, root + 1e-8, kDefaults), root + 1e-8);
}

TEST(Solver, CurrentsBeyondTheStepResolutionEndWithNoSolution)
{
    TCellParameters p = kDefaults;
    p.Jph = 1e9; // start near −5e8 A, where adding 1e-8 A changes nothing
    EXPECT_EQ(SolveOperatingPoint(-0.2, -(p.Jph * p.S + 0.0001), p), std::nullopt);
}

TEST(Solver, ExponentOverflowIsNotAFault)
{
    // x is far above 709.78 at I = −0.0051 A: exp gives +∞, the residual −∞.
    TCellParameters p = kDefaults;
    p.Rs = 1e5;
    EXPECT_EQ(CellResidual(-0.2, -0.0051, p), -INFINITY);
}

struct TFaultCase {
    const char* name;
    TCellParameters p;
    double V, I;
    TFaultKind kind;
};

const TFaultCase kFaults[] = {
    // 0·∞ once exp overflows
    {"JoZeroHugeRs", {0.5, 0, 0.01, 1e5, 50000, 1, 300}, -0.2, -0.0051, TFaultKind::InvalidOperation},
    // n·T·k underflows to 0
    {"TDenormal", {0.5, 1e-13, 0.01, 10, 50000, 1, 1e-310}, -0.2, -0.0051, TFaultKind::DivisionByZero},
    // the exponent itself exceeds the double range
    {"TTinyRsHuge", {0.5, 1e-13, 0.01, 1e10, 50000, 1, 1e-297}, -0.2, -0.0051, TFaultKind::Overflow},
    // Rs·I beyond the double range
    {"RsTimesIOverflows", {0.5, 1e-13, 0.01, 1e300, 50000, 1, 300}, -0.2, -1e10, TFaultKind::Overflow},
};

class SolverFault : public ::testing::TestWithParam<TFaultCase> {};

TEST_P(SolverFault, RaisesItsKind)
{
    const TFaultCase& c = GetParam();
    try {
        SolveOperatingPoint(c.V, c.I, c.p);
        FAIL() << "no fault";
    } catch (const EFloatingPointFault& e) {
        EXPECT_EQ(e.Kind(), c.kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SolverFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FaultMessages, AreTheUserFacingTexts)
{
    EXPECT_STREQ(EFloatingPointFault(TFaultKind::InvalidOperation).what(), "不正な浮動小数点数演算命令");
    EXPECT_STREQ(EFloatingPointFault(TFaultKind::DivisionByZero).what(), "0 による浮動小数点数除算");
    EXPECT_STREQ(EFloatingPointFault(TFaultKind::Overflow).what(), "浮動小数点数のオーバーフロー");
}

} // namespace
