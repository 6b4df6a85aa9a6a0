/*
 * Runs ValidateParameters over a table of cells, each paired with the whole message expected, or
 * nothing where the parameters are valid. Cases that break several rules at once pin the order of
 * the checks: Rsh, T, S, Rs, then n.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "tests/support/ReferenceCells.h"

namespace {

constexpr const TCellParameters& kDefaults = kDefaultCell;

struct TRuleCase {
    const char* name;
    TCellParameters p;
    std::optional<std::string> message;
};

// Changes a copy, so one case cannot affect the next. The plain function pointer accepts only
// lambdas without captures.
TCellParameters With(void (*change)(TCellParameters&))
{
    TCellParameters p = kDefaults;
    change(p);
    return p;
}

// Compared as whole strings, so the leading space and the closing ideographic space (U+3000) count
// too. Defined before kCases, which copies them during its own initialization.
const std::string kRsh = " Rsh エラー\u3000";
const std::string kT = " T エラー\u3000";
const std::string kS = " S エラー\u3000";
const std::string kRs = " Rs エラー\u3000";
const std::string kN = " n エラー\u3000";

// The limits are probed from both sides: Rs passes at 0 and fails at −0.001, n passes at 1 and 2
// and fails at 0.999 and 2.001. S = −0.0 is expected to fail although it compares equal to 0.
const TRuleCase kCases[] = {
    {"Defaults", kDefaults, std::nullopt},
    {"RshZeroAndTZero", With([](auto& p) { p.Rsh = 0, p.T = 0; }), kRsh},
    {"RshNegative", With([](auto& p) { p.Rsh = -1; }), kRsh},
    {"TZero", With([](auto& p) { p.T = 0; }), kT},
    {"TZeroAndSZero", With([](auto& p) { p.T = 0, p.S = 0; }), kT},
    {"SNegativeWithRsAndNWrong", With([](auto& p) { p.S = -1, p.Rs = -1, p.n = 3; }), kS},
    {"SNegativeZero", With([](auto& p) { p.S = -0.0; }), kS},
    {"RsZero", With([](auto& p) { p.Rs = 0; }), std::nullopt},
    {"RsSlightlyNegative", With([](auto& p) { p.Rs = -0.001; }), kRs},
    {"RsNegativeAndNWrong", With([](auto& p) { p.Rs = -0.001, p.n = 0; }), kRs},
    {"NOne", With([](auto& p) { p.n = 1; }), std::nullopt},
    {"NTwo", With([](auto& p) { p.n = 2; }), std::nullopt},
    {"NBelowOne", With([](auto& p) { p.n = 0.999; }), kN},
    {"NAboveTwo", With([](auto& p) { p.n = 2.001; }), kN},
    {"JoAndJphZero", With([](auto& p) { p.Jo = 0, p.Jph = 0; }), std::nullopt},
    {"JoAndJphNegative", With([](auto& p) { p.Jo = -1, p.Jph = -5; }), std::nullopt},
};

class Validation : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(Validation, ReportsTheFirstBrokenRuleOnly) { EXPECT_EQ(ValidateParameters(GetParam().p), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(Rules, Validation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
