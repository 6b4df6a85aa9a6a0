#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// What the search knows of the C library's exp beyond the C standard, and
// nothing more: every bound the search proves rests on exactly these facts.
// tests/cell/search/ExpFactsTest.cpp checks each on the machine it runs on,
// so that a library where one fails is caught by the tests, not by a wrong
// figure. (glibc's exp returns 1.0 + x for |x| < 2^-54, is within about half
// an ulp elsewhere, and overflows exactly where e^x passes the largest double.)
namespace expfacts {

// exp(x) is exactly 1.0 whenever |x| < kExactlyOneBelow.
inline constexpr double kExactlyOneBelow = 0x1p-54;

// The one error budget: for every x up to kFiniteUpTo,
//   |exp(x) − e^x| <= kRelativeError·e^x + kAbsoluteError,
// and exp(x) is never negative. kRelativeError is one ulp of the largest
// mantissa or more, about twice what glibc makes; kAbsoluteError covers
// results near and below the smallest normal double (2^-1022), whose spacing
// is 2^-1074.
inline constexpr double kRelativeError = 0x1p-52;
inline constexpr double kAbsoluteError = 0x1p-1068;

// exp(x) is finite for x <= kFiniteUpTo (709.782712893384, the largest double
// below ln(DBL_MAX)) and +∞ for every x above it.
inline constexpr double kFiniteUpTo = 0x1.62e42fefa39efp+9;

// At most exp(x') for every x' >= x, given exp(x) = e. From the budget, e^x
// is at least (e − A)/(1 + R), so exp(x') >= e^x'(1 − R) − A is at least
// e(1 − 2R) − 2A; the factor 5 covers this function's own two roundings.
// +∞ stays +∞: beyond the overflow threshold every larger x overflows too.
inline double ExpBelow(double e)
{
    if (std::isinf(e)) return e;
    return std::max(0.0, e * (1 - 5 * kRelativeError) - 5 * kAbsoluteError);
}

// At least exp(x') for every x' <= x, given exp(x) = e; by the same reasoning
// e(1 + 2R) + 2A, with room for the two roundings.
inline double ExpAbove(double e) { return e * (1 + 5 * kRelativeError) + 5 * kAbsoluteError; }

// At least exp(x') for every x' <= x, without evaluating exp: 2^(k+1) with
// 2^k >= e^x, which is at least e^x(1 + R) + A. x·log2(e) is computed within
// |x|·2^-50 and raised by more than that and its own rounding; k is held at
// or above −1000, far above A. +∞ for x above about 708, and for NaN.
inline double ExpCeiling(double x)
{
    if (!(x <= 709)) return INFINITY;
    const double power = x * 1.4426950408889634 + (std::fabs(x) * 0x1p-40 + 0x1p-40);
    const auto k = static_cast<std::int64_t>(std::max(std::ceil(power), -1000.0)) + 1; // -999 ... 1025
    if (k > 1023) return INFINITY;
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52); // 2^k, a normal double
}

} // namespace expfacts
