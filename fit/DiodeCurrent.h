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
// The second form serves θ ≤ 1: it holds at Rs = 0 (θ = 0, W0 = 0) with the
// right derivative in Rs. The first serves θ > 1, computed from ln θ so that
// neither exp() nor θ overflows far into forward bias, where I grows like
// V/Rs. Both forms lose no more than a few units in the last place of the
// larger of C and I, so the current is as good as the data it is compared with.
//
// Templated for Ceres' automatic derivatives: T is double or ceres::Jet.

#include <cmath>

#include <boost/math/special_functions/lambert_w.hpp>
#include <ceres/jet.h>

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

// dW/dL = w/(1 + w).
template <typename Scalar, int N>
ceres::Jet<Scalar, N> LambertW0OfLog(const ceres::Jet<Scalar, N>& L)
{
    const double w = LambertW0OfLog(L.a);
    return ceres::Jet<Scalar, N>(w, L.v * (w / (1 + w)));
}

// W0(θ) for 0 ≤ θ ≤ 1.
inline double LambertW0(double theta) { return boost::math::lambert_w0(theta); }

// dW/dθ = exp(−w)/(1 + w), finite at θ = 0 (where it is 1).
template <typename Scalar, int N>
ceres::Jet<Scalar, N> LambertW0(const ceres::Jet<Scalar, N>& theta)
{
    const double w = LambertW0(theta.a);
    return ceres::Jet<Scalar, N>(w, theta.v * (std::exp(-w) / (1 + w)));
}

inline double ValueOf(double x) { return x; }
template <typename Scalar, int N>
double ValueOf(const ceres::Jet<Scalar, N>& x) { return x.a; }

// Io, Iph [A]; Rs ≥ 0 [Ω]; G = 1/Rsh ≥ 0 [S]; a = n·k·T/q > 0 [V]; Io > 0.
// V [V], the result [A], positive into the cell.
template <typename T>
T DiodeCurrent(double V, const T& Io, const T& Iph, const T& Rs, const T& G, const T& a)
{
    using std::exp;
    using std::log;
    const T g = 1.0 + Rs * G;
    const T C = (V * G - Io - Iph) / g;
    const T B = Io / g;
    const T E = (V - Rs * C) / a; // junction voltage over a, at I = C

    if (ValueOf(Rs) > 0) {
        const T logTheta = log(Rs * B / a) + E;
        if (ValueOf(logTheta) > 0) return C + (a / Rs) * LambertW0OfLog(logTheta);
    }
    const T e = exp(E);
    if (!std::isfinite(ValueOf(e))) return C + B * e; // +∞ only with Rs = 0: the step is refused
    return C + B * exp(E - LambertW0((Rs * B / a) * e));
}

} // namespace fitmodel
