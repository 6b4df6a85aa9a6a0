#pragma once

// Points of the continuous single-diode curve, solved in long double and
// rounded once to double, and Gaussian current noise from a seed, the same
// on every platform: the fit's references, free of the stepped search.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/Physics.h"
#include "fit/CurveText.h"

namespace fittest {

// The root of I − [S·Jo·(exp((V − Rs·I)/a) − 1) + (V − Rs·I)/Rsh − S·Jph] in
// long double. It is increasing and concave in I, so Newton's method from a
// point where it is negative climbs monotonically onto the root.
inline long double ExactCurrent(const TCellParameters& p, long double V)
{
    const long double a = static_cast<long double>(p.n) * p.T * physics::kBoltzmann / physics::kCharge;
    const long double Io = static_cast<long double>(p.S) * p.Jo;
    const long double Iph = static_cast<long double>(p.S) * p.Jph;
    const long double Rs = p.Rs;
    const long double G = 1.0L / p.Rsh;
    const auto f = [&](long double I) { return I - (Io * std::expm1((V - Rs * I) / a) + (V - Rs * I) * G - Iph); };
    long double I = -1e-3L;
    while (f(I) > 0) I *= 2;
    for (int i = 0; i < 200; ++i) {
        const long double e = std::exp((V - Rs * I) / a);
        const long double slope = 1 + Rs * (Io * e / a + G);
        const long double next = I - f(I) / slope;
        if (!(next > I)) break;
        I = next;
    }
    return I;
}

// `count` points equally spaced from V = −0.2 V to vMax [V] per cell, of
// `cells` of the cell in series (the module's voltage is `cells` times the
// cell's).
inline TCurvePoints ContinuousCurve(const TCellParameters& p, double vMax, std::size_t count, int cells = 1)
{
    TCurvePoints points;
    for (std::size_t i = 0; i < count; ++i) {
        const long double V = -0.2L + (static_cast<long double>(vMax) + 0.2L) * i / (count - 1);
        points.push_back({static_cast<double>(V * cells), static_cast<double>(ExactCurrent(p, V))});
    }
    return points;
}

// Standard normal deviates by Box–Muller from the 64-bit Mersenne Twister,
// whose sequence the standard fixes (std::normal_distribution's is not).
class TGaussian {
public:
    explicit TGaussian(std::uint64_t seed) : engine_(seed) {}

    double operator()()
    {
        const double u1 = (static_cast<double>(engine_() >> 11) + 1) * 0x1p-53; // (0, 1]
        const double u2 = static_cast<double>(engine_() >> 11) * 0x1p-53;       // [0, 1)
        return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
    }

private:
    std::mt19937_64 engine_;
};

} // namespace fittest
