/*
 * Puts each row of a table of voltages, currents and cell parameters through both
 * EvaluateResidualTerms and EvaluateResidualTermsQuickly and requires the same outcome from the
 * two. OutcomeOf reduces an evaluation to a fault kind or to the bit patterns of its terms, so
 * that one equality can compare them.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "cell/FloatingPointFault.h"
#include "cell/search/ResidualTerms.h"
#include "tests/support/RowName.h"

using charttest::PrintTo;

namespace {

struct TTermsRow {
    const char* name;
    double V; // [V]
    double I; // [A]
    TCellParameters p;
};

constexpr TCellParameters kDefaults{0.5, 1e-13, 0.01, 10, 50000, 1, 300};

// The values are matched to members by position and are all doubles, so two swapped arguments
// would still compile.
TCellParameters With(double S, double Jo, double Jph, double Rs, double Rsh, double n, double T)
{
    return {S, Jo, Jph, Rs, Rsh, n, T};
}

// Every term's bits, or the fault's kind.
struct TTermsOutcome {
    std::optional<TFaultKind> fault;
    // These stay zero when the evaluation throws, so outcomes with the same fault compare equal.
    // Bits tell -0.0 from 0.0 and let a NaN equal an identical NaN, which comparing doubles would
    // not.
    std::uint64_t bits[7] = {};

    bool operator==(const TTermsOutcome&) const = default;
};

template <class Evaluate>
TTermsOutcome OutcomeOf(Evaluate&& evaluate)
{
    TTermsOutcome outcome;
    try {
        const TResidualTerms t = evaluate();
        const double values[7] = {t.a, t.junction, t.x, t.e, t.s, t.t, t.r};
        for (int i = 0; i < 7; ++i) outcome.bits[i] = std::bit_cast<std::uint64_t>(values[i]);
    } catch (const EFloatingPointFault& fault) {
        // Only this exception becomes an outcome; any other leaves the function and fails the
        // test.
        outcome.fault = fault.Kind();
    }
    return outcome;
}

class QuickResidualTerms : public ::testing::TestWithParam<TTermsRow> {};

// The unchecked evaluation must give the checked one's bits, and its fault
// where the checks fire, including where a fault leaves the residual finite
// (a divisor of x that overflowed or vanished, exp of ±∞).
TEST_P(QuickResidualTerms, AreTheCheckedTermsAndFaults)
{
    const TTermsRow& row = GetParam();
    const TTermsOutcome checked = OutcomeOf([&] { return EvaluateResidualTerms(row.V, row.I, row.p); });
    const TTermsOutcome quick = OutcomeOf([&] { return EvaluateResidualTermsQuickly(row.V, row.I, row.p); });
    // This must stop the test on a mismatch, because the dereference of quick.fault below needs
    // both to hold a value.
    ASSERT_EQ(quick.fault.has_value(), checked.fault.has_value());
    if (checked.fault) {
        EXPECT_EQ(static_cast<int>(*quick.fault), static_cast<int>(*checked.fault));
    }
    EXPECT_TRUE(quick == checked);
}

const TTermsRow kTermsRows[] = {
    {"Defaults", 0.3, -0.004, kDefaults},
    {"DefaultsExpOverflowsToInfinity", 30, -0.004, kDefaults},
    {"ZeroJoExpOverflowsZeroTimesInfinity", 30, -0.004, With(0.5, 0, 0.01, 10, 50000, 1, 300)},
    {"RsTimesIOverflows", 0.3, -1e10, With(0.5, 1e-13, 0.01, 1e300, 50000, 1, 300)},
    {"JunctionOverflows", -1.7e308, 0.5, With(0.5, 1e-13, 0.01, 1e308, 50000, 1, 300)},
    {"ThermalVoltageOverflowsXIsZero", 0.3, -0.004, With(0.5, 1e-13, 0.01, 10, 50000, 2, 1.7e308)},
    {"ThermalVoltageVanishesXIsMinusInfinity", -0.3, 0.004, With(0.5, 1e-13, 0.01, 10, 50000, 1, 1e-310)},
    {"ThermalVoltageVanishesZeroOverZero", 0.04, 0.004, With(0.5, 1e-13, 0.01, 10, 50000, 1, 1e-310)},
    {"XOverflowsToMinusInfinity", -0.3, 0.004, With(0.5, 1e-13, 0.01, 10, 50000, 1, 1e-300)},
    {"ShuntDividesByZero", 0.3, -0.004, With(0.5, 1e-13, 0.01, 10, 0, 1, 300)},
    {"ShuntZeroOverZero", 0.04, 0.004, With(0.5, 1e-13, 0.01, 10, 0, 1, 300)},
    {"ShuntOverflows", 0.3, -0.004, With(0.5, 1e-13, 0.01, 10, 1e-310, 1, 300)},
    {"PhotocurrentOverflows", 0.3, -0.004, With(1e10, 1e-13, 1e300, 10, 50000, 1, 300)},
    {"DiodeOverflows", 0.3, -0.004, With(1e10, 1e300, 0.01, 10, 50000, 1, 300)},
    {"SumOverflows", 0.465, -0.004, With(1, 1e300, -1.7e308, 0, 1, 1, 300)},
    {"InfiniteVoltage", INFINITY, 0.004, kDefaults},
    {"NaNVoltage", NAN, 0.004, kDefaults},
    {"InfiniteShunt", 0.3, -0.004, With(0.5, 1e-13, 0.01, 10, INFINITY, 1, 300)},
    {"MinusInfinityCurrent", 0.3, -INFINITY, kDefaults},
};

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which
// binds the row names too.
INSTANTIATE_TEST_SUITE_P(Rows, QuickResidualTerms, ::testing::ValuesIn(kTermsRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
