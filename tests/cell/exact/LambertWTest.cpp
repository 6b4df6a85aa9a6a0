#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "cell/exact/LambertW.h"

namespace {

using TFloat = boost::multiprecision::cpp_bin_float_50;

// W0(e^L) solves w + ln w = L: the reference is that root in 50 digits, by
// bisection, for L from −708 (e^L near the smallest normal) to 1e300, across
// the switch from Boost's W0 of e^L to Newton's method on the logarithm at
// 700 and past exp's overflow at 709.78. Within 4 units of 2^-53.
TEST(LambertW0OfExp, SolvesWPlusLnWEqualsL)
{
    for (double L : {-708.0, -700.5, -699.5, -50.0,  -1.0,   -1e-9,  0.0, 0.5,  1.0,   2.9,  10.0,
                     100.0,  699.9,  700.1,  709.78, 709.79, 1000.0, 1e5, 1e10, 1e100, 1e300}) {
        // In t = ln w: e^t + t = L, with t in [L − 3, L] below L = 3 (there
        // w < 3) and in [ln L − 1, ln L] above (there w lies in (L/e, L)).
        TFloat lo = L < 3 ? TFloat(L) - 3 : log(TFloat(L)) - 1;
        TFloat hi = L < 3 ? TFloat(L) : log(TFloat(L));
        for (int i = 0; i < 400; ++i) {
            const TFloat mid = (lo + hi) / 2;
            (exp(mid) + mid < L ? lo : hi) = mid;
        }
        const TFloat want = exp((lo + hi) / 2);
        const double got = exact::LambertW0OfExp(L);
        EXPECT_LE(static_cast<double>(abs((TFloat(got) - want) / want)), 4 * 0x1p-53) << "L=" << L;
    }
}

TEST(LambertW0OfExp, InfinityAndNaNPassThroughAndTheDeepNegativeEndUnderflowsToZero)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(exact::LambertW0OfExp(kInfinity), kInfinity);
    EXPECT_TRUE(std::isnan(exact::LambertW0OfExp(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(exact::LambertW0OfExp(-800), std::exp(-800.0));
    EXPECT_EQ(exact::LambertW0OfExp(-kInfinity), 0);
}

} // namespace
