#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "cell/exact/DoubleDouble.h"
#include "tests/support/RowName.h"

namespace {

using exact::TDoubleDouble;
using TFloat = boost::multiprecision::cpp_bin_float_50;

TFloat Exact(TDoubleDouble x) { return TFloat(x.hi) + TFloat(x.lo); }

double RelativeError(const TFloat& got, const TFloat& want) { return static_cast<double>(abs((got - want) / want)); }

// e^x − 1 in 50 digits, by its series where e^x − 1 would cancel.
TFloat ExpM1(const TFloat& x)
{
    if (abs(x) > TFloat("1e-3")) return exp(x) - 1;
    TFloat sum = 0;
    TFloat term = x;
    for (int j = 2; j < 40; ++j) {
        sum += term;
        term *= x / j;
    }
    return sum;
}

// Operands with seeded random signs, mantissas and exponents from 2^-300
// to 2^300, and the high parts of sums that cancel.
std::vector<double> Operands()
{
    std::mt19937_64 engine(11);
    std::vector<double> x;
    for (int i = 0; i < 2000; ++i) {
        const double mantissa = 1 + static_cast<double>(engine() >> 11) * 0x1p-53;
        const int exponent = static_cast<int>(engine() % 601) - 300;
        x.push_back(std::ldexp((engine() & 1) ? mantissa : -mantissa, exponent));
    }
    return x;
}

// The error-free transformations are exact: their two parts sum to the true
// sum or product, including operands beyond 2^995, where the split scales.
TEST(DoubleDouble, TwoSumAndTwoProductAreExact)
{
    const std::vector<double> x = Operands();
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double a = x[i];
        const double b = x[i + 1];
        EXPECT_EQ(Exact(exact::TwoSum(a, b)), TFloat(a) + TFloat(b)) << a << " + " << b;
        EXPECT_EQ(Exact(exact::TwoSum(a, -a * (1 + 0x1p-40))), TFloat(a) - TFloat(a * (1 + 0x1p-40))) << a;
        EXPECT_EQ(Exact(exact::TwoProduct(a, b)), TFloat(a) * TFloat(b)) << a << " * " << b;
    }
    for (double huge : {0x1.fffffffffffffp1023, 0x1.23456789abcdep996, -0x1.8p1000}) {
        EXPECT_EQ(Exact(exact::TwoProduct(huge, 0x1.3p-60)), TFloat(huge) * TFloat(0x1.3p-60)) << huge;
        EXPECT_EQ(Exact(exact::TwoProduct(0x1.5555555555555p-3, huge)), TFloat(0x1.5555555555555p-3) * TFloat(huge));
    }
}

// Sums, products and quotients of double-double numbers within a few units
// of 2^-106 of the true result (sums relative to the larger operand, as they
// may cancel).
TEST(DoubleDouble, ArithmeticKeepsAbout106Bits)
{
    const std::vector<double> x = Operands();
    for (std::size_t i = 0; i + 3 < x.size(); i += 2) {
        const TDoubleDouble a = exact::TwoSum(x[i], x[i + 1] * 0x1p-60);
        const TDoubleDouble b = exact::TwoSum(x[i + 2], x[i + 3] * 0x1p-60);
        const TFloat A = Exact(a);
        const TFloat B = Exact(b);
        const double larger = static_cast<double>(abs(A) > abs(B) ? abs(A) : abs(B));
        EXPECT_LE(static_cast<double>(abs(Exact(a + b) - (A + B))), 0x1p-104 * larger);
        EXPECT_LE(static_cast<double>(abs(Exact(a - b) - (A - B))), 0x1p-104 * larger);
        EXPECT_LE(RelativeError(Exact(a * b), A * B), 0x1p-103);
        EXPECT_LE(RelativeError(Exact(a * x[i + 3]), A * x[i + 3]), 0x1p-103);
        EXPECT_LE(RelativeError(Exact(a / b), A / B), 0x1p-102);
        EXPECT_LE(RelativeError(Exact(a / x[i + 3]), A / x[i + 3]), 0x1p-103);
    }
}

// e^x = 2^k·(1 + m) within 2^-104·(|x| + 32) of itself for |x| <= 2000,
// where exp(x) of a double overflows from 709.78 on, and, where k = 0, m
// within 2^-97 of e^x − 1, down to the smallest x: the table's joints
// (multiples of ln 2/256), its ends, the switch at ln 2/2, and seeded random
// exponents, each with a low part.
TEST(DoubleDouble, ScaledExpMatchesTheFiftyDigitExponential)
{
    std::vector<double> points = {0,     1e-300, 1e-20, 1e-9,  0.00135, 0.0014, 0.0027,  0.3465,
                                  0.347, 0.5,    1,     10,    100,     700,    709.79,  1000,
                                  1500,  1999.9, 2000,  -1e-9, -0.0014, -0.347, -709.79, -2000};
    std::mt19937_64 engine(5);
    for (int i = 0; i < 5000; ++i) {
        const double unit = static_cast<double>(engine() >> 11) * 0x1p-53;
        points.push_back(i % 2 ? 4000 * unit - 2000 : std::ldexp(unit - 0.5, -static_cast<int>(engine() % 60)));
    }
    const double ln2 = std::log(2.0);
    for (int j = -3; j <= 3; ++j) points.push_back(j * ln2 / 256 * (1 + 0x1p-50));
    for (double hi : points) {
        const TDoubleDouble x = exact::TwoSum(hi, hi * 0x1p-55 / 3);
        const exact::TScaledExp s = exact::ScaledExp(x);
        const TFloat want = exp(Exact(x));
        const TFloat got = ldexp(1 + Exact(s.m), s.k);
        EXPECT_LE(RelativeError(got, want), 0x1p-104 * (std::fabs(hi) + 32)) << "x=" << hi;
        if (s.k == 0 && hi != 0) {
            EXPECT_LE(RelativeError(Exact(s.m), ExpM1(Exact(x))), 0x1p-97) << "x=" << hi;
        }
        if (hi == 0) {
            EXPECT_EQ(Exact(s.m), 0);
        }
    }
}

} // namespace
