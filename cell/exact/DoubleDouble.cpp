#include "cell/exact/DoubleDouble.h"

#include <array>
#include <cmath>

namespace exact {

namespace {

// ln 2 to 106 bits.
constexpr TDoubleDouble kLn2{0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56};

// The reduced argument is halved kHalvings times before the series and the
// result squared back: |r|/2^9 <= 6.8e-4, where the series below ends with a
// term below 2^-120 of the sum.
constexpr int kHalvings = 9;
constexpr int kTerms = 10;

// 1/j! for j = 0 ... kTerms, each to about 104 bits.
const std::array<TDoubleDouble, kTerms + 1>& InverseFactorials()
{
    static const std::array<TDoubleDouble, kTerms + 1> table = [] {
        std::array<TDoubleDouble, kTerms + 1> t{};
        t[0] = {1, 0};
        for (int j = 1; j <= kTerms; ++j) t[j] = t[j - 1] / static_cast<double>(j);
        return t;
    }();
    return table;
}

} // namespace

TScaledExp ScaledExp(TDoubleDouble x)
{
    const double k = std::nearbyint(x.hi / kLn2.hi);
    const TDoubleDouble r = (x - kLn2 * k) * std::ldexp(1.0, -kHalvings);

    // e^r − 1 = r·(1/1! + r·(1/2! + r·(... + r/kTerms!))), by Horner.
    const auto& f = InverseFactorials();
    TDoubleDouble p = f[kTerms];
    for (int j = kTerms - 1; j >= 1; --j) p = p * r + f[j];
    TDoubleDouble m = p * r;

    // e^(2r) − 1 = m·(2 + m).
    for (int i = 0; i < kHalvings; ++i) m = m * (m + 2.0);
    return {m, static_cast<int>(k)};
}

} // namespace exact
