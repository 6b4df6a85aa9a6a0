#include "cell/exact/DoubleDouble.h"

#include <array>
#include <cmath>

namespace exact {

namespace {

// ln 2 to 106 bits.
constexpr TDoubleDouble kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// e^x = 2^k · 2^(j/256) · e^r with x = (256·k + j)·ln 2/256 + r, |r| <= ln 2/512
// (0.00136): a table of 2^(j/256) and a short series for e^r − 1.
constexpr int kTableBits = 8;
constexpr int kTableSize = 1 << kTableBits;

// 1/j! to 106 bits for the series' first terms.
TDoubleDouble InverseFactorial(int j)
{
    TDoubleDouble f{1, 0};
    for (int i = 2; i <= j; ++i) f = f / static_cast<double>(i);
    return f;
}

// e^r − 1 for |r| <= 0.0014, to about 2^-104 relatively: the terms to r^5/5!
// in double-double (r^6/6! is below 1e-20 of the sum), the rest, to r^10/10!
// (whose successor is below 2^-106 of it), in double.
TDoubleDouble ExpM1Small(TDoubleDouble r)
{
    static const std::array<TDoubleDouble, 6> f = {InverseFactorial(0), InverseFactorial(1), InverseFactorial(2),
                                                   InverseFactorial(3), InverseFactorial(4), InverseFactorial(5)};
    const double s = r.hi;
    const double tail = s * (1.0 / 720 + s * (1.0 / 5040 + s * (1.0 / 40320 + s * (1.0 / 362880 + s / 3628800))));
    TDoubleDouble p = f[5] + tail;
    for (int j = 4; j >= 1; --j) p = p * r + f[j];
    return p * r;
}

// 2^(j/256) for j = 0 ... 255, each to about 2^-104: powers of 2^(1/256),
// re-anchored at every multiple of 16 on a power of 2^(1/16) so that the
// rounding of the products does not accumulate over the whole table.
const std::array<TDoubleDouble, kTableSize>& PowersOfTwo()
{
    static const std::array<TDoubleDouble, kTableSize> table = [] {
        const TDoubleDouble step = ExpM1Small(kLn2 * (1.0 / kTableSize)) + 1.0;
        // 2^(1/16) by squaring 2^(1/256) four times.
        TDoubleDouble sixteenth = step;
        for (int i = 0; i < 4; ++i) sixteenth = sixteenth * sixteenth;
        std::array<TDoubleDouble, kTableSize> t{};
        TDoubleDouble anchor{1, 0};
        for (int j = 0; j < kTableSize; ++j) {
            if (j % 16 == 0) {
                t[j] = anchor;
                anchor = anchor * sixteenth;
            } else {
                t[j] = t[j - 1] * step;
            }
        }
        return t;
    }();
    return table;
}

} // namespace

TScaledExp ScaledExp(TDoubleDouble x)
{
    const double n = std::nearbyint(x.hi * (kTableSize / kLn2.hi));
    const TDoubleDouble r = x - kLn2 * (n / kTableSize);
    const long long index = static_cast<long long>(n);
    const int j = static_cast<int>(index & (kTableSize - 1));
    const int k = static_cast<int>((index - j) / kTableSize);
    const TDoubleDouble m = ExpM1Small(r);
    if (j == 0) return {m, k};
    const TDoubleDouble& t = PowersOfTwo()[j];
    // 2^(j/256)·(1 + m) − 1, the table's entry minus 1 first: exact in its high part.
    return {(t - 1.0) + t * m, k};
}

} // namespace exact
