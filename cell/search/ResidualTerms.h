#pragma once

// The residual of the single-diode equation together with the intermediates
// it is built from. The one definition of the residual's arithmetic: the
// public residual and the fast search both use it, so that they agree in
// every bit and raise the same fault at the same operation.

#include <cmath>

#include "cell/CellParameters.h"
#include "cell/CheckedMath.h"
#include "cell/search/SolverConstants.h"

struct TResidualTerms {
    double a;        // Rs·I [V]
    double junction; // V − Rs·I [V]
    double x;        // junction voltage over the thermal voltage
    double e;        // exp(x), +∞ on overflow
    double s;        // shunt current [A]
    double t;        // shunt current minus photocurrent [A]
    double r;        // residual [A]
};

// Throws EFloatingPointFault exactly where CellResidual does.
inline TResidualTerms EvaluateResidualTerms(double V, double I, const TCellParameters& p)
{
    using namespace checked;
    TResidualTerms terms;
    // Each named intermediate is rounded to a double, in this order.
    terms.a = Mul(p.Rs, I);
    terms.junction = Sub(V, terms.a);
    terms.x = Div(Mul(terms.junction, physics::kCharge), Mul(Mul(p.n, p.T), physics::kBoltzmann));
    terms.e = std::exp(terms.x);                 // may give +∞ silently
    const double d = Sub(terms.e, 1.0);
    terms.s = Div(terms.junction, p.Rsh);
    terms.t = Sub(terms.s, Mul(p.Jph, p.S));
    terms.r = Sub(I, Add(Mul(Mul(p.Jo, p.S), d), terms.t));
    return terms;
}
