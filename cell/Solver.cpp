#include "cell/Solver.h"

#include <cmath>

#include "cell/CheckedMath.h"
#include "cell/LiteralWalk.h"
#include "cell/SolverConstants.h"

double CellResidual(double V, double I, const TCellParameters& p)
{
    using namespace checked;
    // Each named intermediate is rounded to a double, in this order.
    const double junction = Sub(V, Mul(p.Rs, I));                  // V − Rs·I [V]
    const double x = Div(Mul(junction, solver::kCharge),
                         Mul(Mul(p.n, p.T), solver::kBoltzmann));  // over the thermal voltage
    const double d = Sub(std::exp(x), 1.0);                          // exp may give +∞ silently
    const double s = Div(junction, p.Rsh);                           // shunt current [A]
    const double t = Sub(s, Mul(p.Jph, p.S));
    return Sub(I, Add(Mul(Mul(p.Jo, p.S), d), t));
}

std::optional<double> SolveOperatingPoint(double V, double Istart, const TCellParameters& p)
{
    return SolveOperatingPointLiteral(V, Istart, p);
}
