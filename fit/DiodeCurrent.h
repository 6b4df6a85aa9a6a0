#pragma once

// The current of the single-diode cell as an explicit function of the
// terminal voltage, through the principal branch W0 of the Lambert W function.
// The same equation as CellResidual, solved for I:
//
//   I = Io·(exp((V − Rs·I)/a) − 1) + (V − Rs·I)·G − Iph,   a = n·k·T/q.
//
// With g = 1 + Rs·G, C = (V·G − Io − Iph)/g and B = Io/g it reads
//
//   I = C + (a/Rs)·W0(θ),   θ = (Rs·B/a)·exp((V − Rs·C)/a),
//
// and, since W0(θ)/θ = exp(−W0(θ)), equally I = C + B·exp((V − Rs·C)/a − W0(θ)).
// The second form serves θ ≤ 1: it holds at Rs = 0 (θ = 0, W0 = 0). The first
// serves θ > 1, computed from ln θ so that neither exp() nor θ overflows far
// into forward bias, where I grows like V/Rs. Both forms lose no more than a
// few units in the last place of the larger of C and I, so the current is as
// good as the data it is compared with.

#include <cmath>

#include <boost/math/special_functions/lambert_w.hpp>

namespace fitmodel {

// W0(exp(L)) for any real L: Boost's W0 while exp(L) is a double, Newton's
// method on w + ln w = L beyond, from w = L − ln L (a few iterations reach
// the last bit since the start is already within ln L / L).
inline double LambertW0OfLog(double L)
{
    if (L < 700) return boost::math::lambert_w0(std::exp(L));
    double w = L - std::log(L);
    for (int i = 0; i < 8; ++i) {
        const double step = (w + std::log(w) - L) * w / (w + 1);
        w -= step;
        if (std::fabs(step) <= 1e-16 * w) break;
    }
    return w;
}

// The current and the diode's share of it.
struct TDiodeCurrent {
    double I;     // [A], positive into the cell
    double diode; // Io·exp((V − Rs·I)/a)/g [A], the part of I − C the diode carries, ≥ 0
};

// Io, Iph [A]; Rs ≥ 0 [Ω]; G = 1/Rsh ≥ 0 [S]; a = n·k·T/q > 0 [V]; Io > 0.
// V [V]. I is +∞ or not a number where the cell's current is beyond a double,
// or where Io or a has underflowed to 0.
inline TDiodeCurrent DiodeCurrent(double V, double Io, double Iph, double Rs, double G, double a)
{
    const double g = 1.0 + Rs * G;
    const double C = (V * G - Io - Iph) / g;
    const double B = Io / g;
    const double E = (V - Rs * C) / a; // junction voltage over a, at I = C

    if (Rs > 0) {
        const double logTheta = std::log(Rs * B / a) + E;
        if (logTheta > 0) {
            const double diode = (a / Rs) * LambertW0OfLog(logTheta);
            return {C + diode, diode};
        }
    }
    const double e = std::exp(E);
    if (!std::isfinite(e)) return {C + B * e, B * e}; // +∞ only with Rs = 0: the step is refused
    // Not a number when a step has taken Io or a out of the double range
    // (0/0 at a = 0, Io = 0): W0 would throw, but the fit only needs to see
    // a current that is not a number to refuse the step.
    const double theta = (Rs * B / a) * e;
    if (std::isnan(theta)) return {theta, theta};
    const double diode = B * std::exp(E - boost::math::lambert_w0(theta));
    return {C + diode, diode};
}

} // namespace fitmodel
