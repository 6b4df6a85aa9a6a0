#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "cell/search/ExpFacts.h"

// Each fact about the C library's exp that the search's proofs rest on,
// checked on this machine: a library where one fails must fail here, not
// give a figure that differs from the literal walk's.
namespace {

using namespace expfacts;

// x moved by `spacings` adjacent doubles, towards +∞ when positive.
double Nudged(double x, int spacings)
{
    for (; spacings > 0; --spacings) x = std::nextafter(x, INFINITY);
    for (; spacings < 0; ++spacings) x = std::nextafter(x, -INFINITY);
    return x;
}

// Arguments below 2^-54 in magnitude: every binade from the smallest
// subnormal up, its first and last doubles and a spread between, both signs.
std::vector<double> TinyArguments()
{
    std::vector<double> xs{0.0, -0.0, DBL_TRUE_MIN, -DBL_TRUE_MIN};
    std::mt19937_64 rng(54);
    for (int e = -1074; e < -54; ++e) {
        const double low = std::ldexp(1.0, e);
        const double high = Nudged(std::ldexp(1.0, e + 1), -1);
        for (const double x : {low, high}) {
            xs.push_back(x);
            xs.push_back(-x);
        }
        for (int i = 0; i < 16; ++i) {
            const double x = std::uniform_real_distribution<double>(low, high)(rng);
            xs.push_back(x);
            xs.push_back(-x);
        }
    }
    return xs;
}

TEST(ExpFacts, ExactlyOneBelowTwoToTheMinus54)
{
    for (const double x : TinyArguments()) ASSERT_EQ(std::exp(x), 1.0) << std::hexfloat << x;
    // The largest magnitudes the fact covers.
    EXPECT_EQ(std::exp(Nudged(kExactlyOneBelow, -1)), 1.0);
    EXPECT_EQ(std::exp(-Nudged(kExactlyOneBelow, -1)), 1.0);
}

// |exp(x) − e^x| against the budget, with e^x from the long double exp,
// whose own error (about 2^-63 relative) is far below the budget's 2^-52.
void ExpectWithinTheBudget(double x)
{
    const long double exact = std::exp(static_cast<long double>(x));
    const long double error = std::fabs(static_cast<long double>(std::exp(x)) - exact);
    ASSERT_LE(error, kRelativeError * exact + kAbsoluteError) << std::hexfloat << x;
    ASSERT_GE(std::exp(x), 0.0) << std::hexfloat << x;
}

TEST(ExpFacts, WithinTheOneErrorBudgetOverTheWholeRange)
{
    std::mt19937_64 rng(52);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // The whole finite range, results from 0 through the subnormals to
    // DBL_MAX, then near 0, where the search meets exp most.
    for (int i = 0; i < 200'000; ++i) ExpectWithinTheBudget(uniform(-746, kFiniteUpTo));
    for (int i = 0; i < 100'000; ++i) ExpectWithinTheBudget(uniform(-1, 1) * std::ldexp(1.0, -(i % 60)));
    for (int i = 0; i < 20'000; ++i) ExpectWithinTheBudget(uniform(-745.2, -707)); // subnormal results
    for (int i = -200; i <= 200; ++i) ExpectWithinTheBudget(Nudged(kFiniteUpTo, i - 200));
    for (const double x : {0.0, 1.0, -1.0, 0x1p-54, -0x1p-54, 0x1p-53, -0x1p-53, 0x1p-52, std::log(2.0), 700.0}) {
        ExpectWithinTheBudget(x);
    }
}

TEST(ExpFacts, FiniteUpToTheThresholdAndInfiniteAbove)
{
    EXPECT_TRUE(std::isfinite(std::exp(kFiniteUpTo)));
    EXPECT_GT(std::exp(kFiniteUpTo), 0x1.fffp1023);
    for (int i = 1; i <= 1000; ++i) ASSERT_EQ(std::exp(Nudged(kFiniteUpTo, i)), INFINITY) << i;
    for (int i = 0; i <= 1000; ++i) ASSERT_TRUE(std::isfinite(std::exp(Nudged(kFiniteUpTo, -i)))) << i;
    std::mt19937_64 rng(709);
    for (int i = 0; i < 10'000; ++i) {
        const double x =
            std::exp(std::uniform_real_distribution<double>(std::log(kFiniteUpTo), std::log(DBL_MAX))(rng));
        if (x > kFiniteUpTo) {
            ASSERT_EQ(std::exp(x), INFINITY) << std::hexfloat << x;
        }
    }
    EXPECT_EQ(std::exp(1e308), INFINITY);
    EXPECT_EQ(std::exp(INFINITY), INFINITY);
}

} // namespace
