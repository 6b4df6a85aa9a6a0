#pragma once

// The reference for the exact solvers' tests: the single-diode equation of a
// module of N cells in series in 50 significant digits (Boost.Multiprecision),
// each root found by plain bisection until its bracket is narrower than 1e-45
// of the root (or 1e-40 A or V at zero). Independent of cell/exact/: it
// shares only TCellParameters and the constants q and k, and uses neither
// Lambert's W nor Newton's method nor any rearrangement of the equation.
//
//   D(u) = S·Jo·(exp(q·u/(n·k·T)) − 1) + u/Rsh − S·Jph   (one cell, junction voltage u)
//   I(V): I = D(V/N − Rs·I)          V(I): V = N·(Rs·I + u) with D(u) = I
//
// The doubles of the parameters, of q and k and of V or I enter exactly.

#include <cmath>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "cell/CellParameters.h"
#include "cell/Physics.h"

namespace reference {

using TFloat = boost::multiprecision::cpp_bin_float_50;

class TBisectedCell {
public:
    TBisectedCell(const TCellParameters& p, int cells)
        : io_(TFloat(p.S) * p.Jo), iph_(TFloat(p.S) * p.Jph), rs_(p.Rs), rsh_(p.Rsh), noShunt_(std::isinf(p.Rsh)),
          a_(TFloat(p.n) * physics::kBoltzmann * p.T / physics::kCharge), cells_(cells)
    {
    }

    // D(u) [A] and D'(u) [S].
    TFloat JunctionCurrent(const TFloat& u) const
    {
        const TFloat diode = io_ == 0 ? TFloat(0) : io_ * (exp(u / a_) - 1);
        const TFloat shunt = noShunt_ ? TFloat(0) : u / rsh_;
        return diode + shunt - iph_;
    }
    TFloat JunctionConductance(const TFloat& u) const
    {
        const TFloat diode = io_ == 0 ? TFloat(0) : io_ / a_ * exp(u / a_);
        return noShunt_ ? diode : diode + 1 / rsh_;
    }

    // The module's current [A] at its voltage V [V].
    TFloat Current(const TFloat& V) const
    {
        const TFloat v = V / cells_;
        return RootOfRising([&](const TFloat& I) { return I - JunctionCurrent(v - rs_ * I); });
    }

    // The module's voltage [V] at its current I [A]; I must be reachable.
    TFloat Voltage(const TFloat& I) const
    {
        const TFloat u = RootOfRising([&](const TFloat& x) { return JunctionCurrent(x) - I; });
        return cells_ * (rs_ * I + u);
    }

    // dI/dV [S] at V, by the implicit derivative at the root.
    TFloat Slope(const TFloat& V) const
    {
        const TFloat c = JunctionConductance(V / cells_ - rs_ * Current(V));
        return c / (1 + rs_ * c) / cells_;
    }

    // d(V·I)/dV [A] at V.
    TFloat PowerSlope(const TFloat& V) const { return Current(V) + V * Slope(V); }

private:
    // The root of a rising function: its bracket by doubling outward from
    // ±1 (at most to ±2^4000, so that a root that does not exist cannot
    // hang a test), then bisection.
    template <class F>
    static TFloat RootOfRising(F f)
    {
        TFloat lo = -1;
        TFloat hi = 1;
        for (int i = 0; i < 4000 && f(lo) > 0; ++i) lo *= 2;
        for (int i = 0; i < 4000 && f(hi) < 0; ++i) hi *= 2;
        const TFloat relative("1e-45");
        const TFloat absolute("1e-40");
        for (int i = 0; i < 2000; ++i) {
            const TFloat width = hi - lo;
            if (width <= absolute || width <= relative * (abs(lo) > abs(hi) ? abs(lo) : abs(hi))) break;
            const TFloat mid = (lo + hi) / 2;
            (f(mid) < 0 ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }

    TFloat io_;
    TFloat iph_;
    TFloat rs_;
    TFloat rsh_;
    bool noShunt_;
    TFloat a_;
    int cells_;
};

} // namespace reference
