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

namespace residual {

// The two ways the arithmetic below is carried out: checked, which raises
// EFloatingPointFault, and plain IEEE, which gives the same doubles.
struct TChecked {
    static double Add(double a, double b) { return checked::Add(a, b); }
    static double Sub(double a, double b) { return checked::Sub(a, b); }
    static double Mul(double a, double b) { return checked::Mul(a, b); }
    static double Div(double a, double b) { return checked::Div(a, b); }
};

struct TPlain {
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Mul(double a, double b) { return a * b; }
    static double Div(double a, double b) { return a / b; }
};

// Rs·I, V − Rs·I and x.
template <class Ops>
void FillJunction(double V, double I, const TCellParameters& p, TResidualTerms& terms)
{
    terms.a = Ops::Mul(p.Rs, I);
    terms.junction = Ops::Sub(V, terms.a);
    terms.x = Ops::Div(Ops::Mul(terms.junction, physics::kCharge), Ops::Mul(Ops::Mul(p.n, p.T), physics::kBoltzmann));
}

// The shunt current and t, from the junction voltage.
template <class Ops>
void FillShunt(const TCellParameters& p, TResidualTerms& terms)
{
    terms.s = Ops::Div(terms.junction, p.Rsh);
    terms.t = Ops::Sub(terms.s, Ops::Mul(p.Jph, p.S));
}

// Each named intermediate is rounded to a double, in this order. exp(x)
// − 1 never faults (its operand is either finite, or ±∞ or NaN already), so
// the shunt terms coming after it raise what they would raise before it.
template <class Ops>
TResidualTerms Terms(double V, double I, const TCellParameters& p)
{
    TResidualTerms terms;
    FillJunction<Ops>(V, I, p, terms);
    terms.e = std::exp(terms.x); // may give +∞ silently
    const double d = Ops::Sub(terms.e, 1.0);
    FillShunt<Ops>(p, terms);
    terms.r = Ops::Sub(I, Ops::Add(Ops::Mul(Ops::Mul(p.Jo, p.S), d), terms.t));
    return terms;
}

} // namespace residual

// Throws EFloatingPointFault exactly where CellResidual does.
inline TResidualTerms EvaluateResidualTerms(double V, double I, const TCellParameters& p)
{
    return residual::Terms<residual::TChecked>(V, I, p);
}

// EvaluateResidualTerms, bit for bit and fault for fault, computed without
// the checks when they cannot fire. A checked operation faults only when its
// result is ±∞ or NaN, and a finite residual, x and n·T·k mean that every
// operation's result was finite: ±∞ or NaN in any other intermediate makes
// the residual ±∞ or NaN too (a sum, a difference, a product and a quotient
// by a finite divisor all keep it so), except through x's divisor n·T·k and
// through exp, whose argument x is itself checked. Otherwise the checked
// evaluation runs and raises the fault or gives the same bits.
inline TResidualTerms EvaluateResidualTermsQuickly(double V, double I, const TCellParameters& p)
{
    const TResidualTerms terms = residual::Terms<residual::TPlain>(V, I, p);
    if (std::isfinite(terms.r) && std::isfinite(terms.x) && std::isfinite((p.n * p.T) * physics::kBoltzmann)) {
        return terms;
    }
    return EvaluateResidualTerms(V, I, p);
}

// Rs·I, V − Rs·I, x, the shunt current and t at I without exp, the residual
// or any check: for bounds over a stretch whose end has not been evaluated.
// e and r are NaN.
inline TResidualTerms ResidualTermsWithoutExp(double V, double I, const TCellParameters& p)
{
    TResidualTerms terms;
    residual::FillJunction<residual::TPlain>(V, I, p, terms);
    residual::FillShunt<residual::TPlain>(p, terms);
    terms.e = NAN;
    terms.r = NAN;
    return terms;
}
