#include "cell/exact/KeyPoints.h"

#include <cmath>

#include "cell/exact/DiodeModel.h"

namespace {

// The junction voltage of one cell [V] at the maximum power point, strictly
// between its values at short circuit (lo) and open circuit (hi).
//
// Along the curve, with u as the parameter, a cell carries I = D(u) at
// v = u + Rs·D(u), so d(v·I)/du = D + D'·(u + 2·Rs·D) =: h(u) is explicit:
// no inner root to solve. v·I is convex in v (I rises and is convex in v),
// so h, which has the sign of d(v·I)/dv, has exactly one zero, found by
// Newton's method, with a bisection wherever a step would leave the bracket.
double MaximumPowerJunction(const exact::TDiodeModel& model, double lo, double hi)
{
    const double a = model.ThermalVoltage();
    const double Rs = model.SeriesResistance();
    // Without Rs and a shunt the zero lies about a·ln(1 + uoc/a) below uoc.
    double u = hi - a * std::log1p(hi / a);
    if (!(u > lo && u < hi)) u = lo / 2 + hi / 2;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const exact::TDiodeModel::TEvaluation e = model.Evaluate({u, 0}, 0, false);
        const double D = e.residual;
        const double D1 = e.conductance;
        const double D2 = e.diode / (a * a);
        const double w = u + 2 * Rs * D;
        const double h = D + D1 * w;
        if (h == 0) return u;
        (h < 0 ? lo : hi) = u;
        const double dh = 2 * D1 * (1 + Rs * D1) + D2 * w;
        double next = u - h / dh;
        // A step of a few units in the last place has converged: Newton's
        // error after it is far below one.
        if (std::fabs(next - u) <= 0x1p-51 * std::fabs(u)) return next;
        if (!(next > lo && next < hi)) next = lo / 2 + hi / 2;
        if (hi - lo <= 0x1p-51 * std::fabs(hi)) return next;
        u = next;
    }
    return u;
}

} // namespace

TKeyPoints ExactKeyPoints(const TCellParameters& cell, int cells)
{
    TKeyPoints points;
    const exact::TDiodeModel model(cell, cells);
    if (!model.Valid() || !(model.Photocurrent() > 0)) return points;

    const double Isc = -model.Current(0);
    if (!(Isc > 0 && std::isfinite(Isc))) return points;
    points.Isc = Isc;

    const exact::TDoubleDouble uoc = model.Junction(0);
    const double Voc = model.ModuleVoltage(uoc, 0);
    if (!(Voc > 0 && std::isfinite(Voc))) return points;
    points.Voc = Voc;

    const double ump = MaximumPowerJunction(model, model.SeriesResistance() * Isc, uoc.hi);
    const double Imp = -model.JunctionCurrent({ump, 0});
    const double Vmp = model.ModuleVoltage({ump, 0}, -Imp);
    const double Pmax = Vmp * Imp;
    points.Vmp = Vmp;
    points.Imp = Imp;
    points.Pmax = Pmax;
    points.FF = Pmax / (Voc * Isc);
    points.u = Pmax * 100 / (0.1 * cell.S * cells);
    return points;
}
