#pragma once

// Double-double arithmetic: a number held as the unevaluated sum hi + lo of
// two doubles, with |lo| at most half an ulp of hi, about 106 significant
// bits. The exact solvers evaluate their residuals in it where the terms of
// the single-diode equation cancel, so that the rounding of a double does not
// limit the current near open circuit or the voltage near short circuit.
//
// The error-free transformations below rely on IEEE double arithmetic rounded
// to nearest, with no fused multiply-add and no excess precision: the project
// builds with -ffp-contract=off on SSE2, where every operation is one
// rounding. Inputs are finite; an infinite or NaN operand gives a NaN lo.

#include <cmath>

namespace exact {

struct TDoubleDouble {
    double hi = 0;
    double lo = 0;

    // The value rounded to a double.
    double Value() const { return hi + lo; }
};

// a + b exactly (Knuth), for any finite a and b.
inline TDoubleDouble TwoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b exactly when |a| >= |b| or a = 0 (Dekker).
inline TDoubleDouble QuickTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a·b exactly (Dekker, Veltkamp's split), unless the product under- or
// overflows. An operand beyond 2^995 is scaled down by 2^28 first, so that
// the split's factor 2^27 + 1 cannot overflow, and the parts back up. An
// operand that is not finite gives a·b with a low part of 0: no scaling
// brings it into range.
inline TDoubleDouble TwoProduct(double a, double b)
{
    constexpr double kSplitLimit = 0x1p995;
    if (!std::isfinite(a) || !std::isfinite(b)) return {a * b, 0};
    if (std::fabs(a) > kSplitLimit || std::fabs(b) > kSplitLimit) {
        const bool scaleA = std::fabs(a) > kSplitLimit;
        const TDoubleDouble p = TwoProduct(scaleA ? a * 0x1p-28 : a, scaleA ? b : b * 0x1p-28);
        return {p.hi * 0x1p28, p.lo * 0x1p28};
    }
    constexpr double kSplitter = 134217729.0; // 2^27 + 1
    const auto split = [](double x, double& hi, double& lo) {
        const double c = kSplitter * x;
        hi = c - (c - x);
        lo = x - hi;
    };
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
    return {p, e};
}

inline TDoubleDouble operator-(TDoubleDouble a) { return {-a.hi, -a.lo}; }

inline TDoubleDouble operator+(TDoubleDouble a, TDoubleDouble b)
{
    TDoubleDouble s = TwoSum(a.hi, b.hi);
    const TDoubleDouble t = TwoSum(a.lo, b.lo);
    s = QuickTwoSum(s.hi, s.lo + t.hi);
    return QuickTwoSum(s.hi, s.lo + t.lo);
}

inline TDoubleDouble operator+(TDoubleDouble a, double b)
{
    const TDoubleDouble s = TwoSum(a.hi, b);
    return QuickTwoSum(s.hi, s.lo + a.lo);
}

inline TDoubleDouble operator-(TDoubleDouble a, TDoubleDouble b) { return a + (-b); }
inline TDoubleDouble operator-(TDoubleDouble a, double b) { return a + (-b); }

inline TDoubleDouble operator*(TDoubleDouble a, double b)
{
    const TDoubleDouble p = TwoProduct(a.hi, b);
    return QuickTwoSum(p.hi, p.lo + a.lo * b);
}

inline TDoubleDouble operator*(TDoubleDouble a, TDoubleDouble b)
{
    const TDoubleDouble p = TwoProduct(a.hi, b.hi);
    return QuickTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a/b for b ≠ 0: the quotient of the high parts and one correction.
inline TDoubleDouble operator/(TDoubleDouble a, double b)
{
    const double q1 = a.hi / b;
    const TDoubleDouble r = a - TwoProduct(q1, b);
    return QuickTwoSum(q1, r.hi / b);
}

inline TDoubleDouble operator/(TDoubleDouble a, TDoubleDouble b)
{
    const double q1 = a.hi / b.hi;
    const TDoubleDouble r = a - b * q1;
    const double q2 = r.hi / b.hi;
    const TDoubleDouble s = r - b * q2;
    const TDoubleDouble q = QuickTwoSum(q1, q2);
    return q + s.hi / b.hi;
}

// a·2^k, exact unless it leaves the range of normal doubles.
inline TDoubleDouble Scale(TDoubleDouble a, int k) { return {std::ldexp(a.hi, k), std::ldexp(a.lo, k)}; }

// e^x split as 2^k·(1 + m), with m = e^r − 1 for r = x − k·ln 2, |r| <= ln 2 / 2.
// For |x| <= ln 2 / 2, k = 0 and m is e^x − 1 to full relative precision.
struct TScaledExp {
    TDoubleDouble m;
    int k = 0;
};

// For |x.hi| <= 2000 (beyond, e^x times any non-zero double leaves the range
// of doubles). Relative error of e^x below 2^-104·(|x| + 32), 2^-93 at
// |x| = 2000 (x − k·ln 2 is good to a few units of 2^-106·|x|); where k = 0,
// m is e^x − 1 to within 2^-97 of itself, however small.
TScaledExp ScaledExp(TDoubleDouble x);

} // namespace exact
