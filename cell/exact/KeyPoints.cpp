#include "cell/exact/KeyPoints.h"

#include <algorithm>
#include <cmath>

#include "cell/exact/DiodeModel.h"

namespace {

// d(v·I)/du and its derivative at the junction voltage u of one cell.
//
// Along the curve, with u as the parameter, a cell carries I = D(u) at
// v = u + Rs·D(u), so d(v·I)/du = D + D'·(u + 2·Rs·D) =: h(u) is explicit:
// no inner root to solve.
struct TPowerSlope {
    double h;
    double dh;
};

// D(u) [A] in double precision, or in double-double where its error bound
// exceeds 1e-14 of D or of v/Rs (v = u + Rs·D holds Rs times that error).
exact::TDiodeModel::TEvaluation CurveCurrent(const exact::TDiodeModel& model, exact::TDoubleDouble u)
{
    const double Rs = model.SeriesResistance();
    exact::TDiodeModel::TEvaluation e = model.Evaluate(u, 0, false);
    const double v = u.hi + Rs * e.residual;
    const double need = exact::TDiodeModel::kRelativeTolerance * std::min(std::fabs(e.residual), std::fabs(v) / Rs);
    if (!(e.bound <= need)) e = model.Evaluate(u, 0, true);
    return e;
}

TPowerSlope PowerSlope(const exact::TDiodeModel& model, exact::TDoubleDouble u, bool accurate)
{
    const double a = model.ThermalVoltage();
    const double Rs = model.SeriesResistance();
    const exact::TDiodeModel::TEvaluation e = accurate ? CurveCurrent(model, u) : model.Evaluate(u, 0, false);
    const double D = e.residual;
    const double D1 = e.conductance;
    const double D2 = e.diode / (a * a);
    const double w = u.hi + 2 * Rs * D;
    return {D + D1 * w, 2 * D1 * (1 + Rs * D1) + D2 * w};
}

// The junction voltage of one cell [V] at the maximum power point, strictly
// between its values at short circuit (lo) and open circuit (hi).
//
// v·I is convex in v (I rises and is convex in v), so h, which has the sign
// of d(v·I)/dv, has exactly one zero, found by Newton's method, with a
// bisection wherever a step would leave the bracket. A last step, with D as
// accurate as Vmp needs, carries u beyond a double: where Rs·D' is large,
// v = u + Rs·D(u) moves (1 + Rs·D') times as far as u, so that a rounding of
// u would show in Vmp, and h's term 2·Rs·D·D' would make the rounding of D
// (about 2^-53·Iph, in cells whose diode carries nearly all of Iph) show in
// u.
exact::TDoubleDouble MaximumPowerJunction(const exact::TDiodeModel& model, double lo, double hi)
{
    const double a = model.ThermalVoltage();
    // Without Rs and a shunt the zero lies about a·ln(1 + uoc/a) below uoc.
    double u = hi - a * std::log1p(hi / a);
    if (!(u > lo && u < hi)) u = lo / 2 + hi / 2;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const TPowerSlope slope = PowerSlope(model, {u, 0}, false);
        if (slope.h == 0) break;
        (slope.h < 0 ? lo : hi) = u;
        double next = u - slope.h / slope.dh;
        // A step of a few units in the last place has converged: Newton's
        // error after it is far below one.
        if (std::fabs(next - u) <= 0x1p-51 * std::fabs(u)) {
            u = next;
            break;
        }
        if (!(next > lo && next < hi)) next = lo / 2 + hi / 2;
        if (hi - lo <= 0x1p-51 * std::fabs(hi)) {
            u = next;
            break;
        }
        u = next;
    }
    const TPowerSlope slope = PowerSlope(model, {u, 0}, true);
    const double step = slope.h / slope.dh;
    if (!std::isfinite(step)) return {u, 0};
    return exact::TDoubleDouble{u, 0} - step;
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
    const double Voc = model.ModuleVoltage(uoc, {0, 0});
    if (!(Voc > 0 && std::isfinite(Voc))) return points;
    points.Voc = Voc;

    const exact::TDoubleDouble ump = MaximumPowerJunction(model, model.SeriesResistance() * Isc, uoc.hi);
    // The current there to double-double: Vmp holds Rs times it.
    const exact::TDiodeModel::TEvaluation mp = CurveCurrent(model, ump);
    const double Imp = -mp.residual;
    const double Vmp = model.ModuleVoltage(ump, {mp.residual, mp.residualLow});
    const double Pmax = Vmp * Imp;
    points.Vmp = Vmp;
    points.Imp = Imp;
    points.Pmax = Pmax;
    points.FF = Pmax / (Voc * Isc);
    points.u = Pmax * 100 / (0.1 * cell.S * cells);
    return points;
}
