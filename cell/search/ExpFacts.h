#pragma once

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

} // namespace expfacts
