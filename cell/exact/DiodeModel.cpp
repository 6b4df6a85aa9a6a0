#include "cell/exact/DiodeModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "cell/Physics.h"
#include "cell/exact/ExactCell.h"
#include "cell/exact/LambertW.h"

namespace exact {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bounds on the residual's error relative to the sum of its terms'
// magnitudes. In double precision: the exponential and its correction by the
// exponent's low part (2 units of 2^-53), the rounding of Io, Iph, 1/Rsh and
// u to doubles (1 each), two products and three sums (1 each), doubled for
// margin. In double-double: the exponential within 2^-93 for |u/a| <= 2000
// (ScaledExp, and within 2^-97 for |u/a| <= 8), products and sums a few
// units of 2^-106.
constexpr double kFastBound = 16 * 0x1p-53;
constexpr double kPreciseBound = 0x1p-92;

// Beyond |u/a| = 700 the double exponential nears its range, and beyond 2000
// Io·e^(u/a) is 0 or no double for any Io.
constexpr double kFastExponentLimit = 700;
constexpr double kExponentLimit = 2000;

// Newton's method from a start within rounding of the root ends after one or
// two steps; the limit only bounds the bisections of a pathological cell.
constexpr int kMaxIterations = 5000;

// A point strictly inside (lo, hi): the midpoint, or, with one end open, a
// step away from the closed end that doubles the distance each time.
double Between(double lo, double hi)
{
    if (std::isfinite(lo) && std::isfinite(hi)) return lo / 2 + hi / 2;
    if (std::isfinite(lo)) return lo + std::max(1.0, std::fabs(lo));
    if (std::isfinite(hi)) return hi - std::max(1.0, std::fabs(hi));
    return 0;
}

// Newton's error after a step [A or V]: K·step² with K = |f''/(2f')|, which
// for this equation is diode·z²/(2·slope) with z = step·(d exponent/d step).
// Over the step K grows by at most e^|z|. The step is accepted, without a
// look at the bracket, when that error, grown so and doubled, is within the
// tolerance: for |z| <= 1 the factor 4 covers e, and beyond it the growth
// is taken as it is (where the diode carries nothing, the equation is
// linear and one step solves it). Such a step may well be below the last
// place of a double.
bool NewtonConverged(double z, double diode, double slope, double tolerance)
{
    z = std::fabs(z);
    if (!(z <= 1) && diode > 0) diode *= std::exp(std::min(z, 700.0)) / 2;
    return 2 * z * z * diode <= tolerance * slope;
}

} // namespace

TDiodeModel::TDiodeModel(const TCellParameters& cell, int cells) : cells_(cells)
{
    const auto positive = [](double x) { return std::isfinite(x) && x > 0; };
    valid_ = cells >= 1 && cells <= kMostSeriesCells && positive(cell.S) && cell.Jo >= 0 && std::isfinite(cell.Jo) &&
             std::isfinite(cell.Jph) && cell.Rs >= 0 && std::isfinite(cell.Rs) && cell.Rsh > 0 && positive(cell.n) &&
             positive(cell.T);
    if (!valid_) return;

    io_ = TwoProduct(cell.S, cell.Jo);
    iph_ = TwoProduct(cell.S, cell.Jph);
    const TDoubleDouble nkT = TwoProduct(cell.n, physics::kBoltzmann) * cell.T;
    a_ = nkT / physics::kCharge;
    inverseA_ = TDoubleDouble{physics::kCharge, 0} / nkT;
    rs_ = cell.Rs;
    rsh_ = cell.Rsh;
    g_ = std::isinf(cell.Rsh) ? TDoubleDouble{} : TDoubleDouble{1, 0} / cell.Rsh;
    gain_ = 1 + rs_ * g_.hi;
    inverseGain_ = 1 / gain_;
    inverseCells_ = TDoubleDouble{1, 0} / static_cast<double>(cells);
    valid_ = std::isfinite(io_.hi) && std::isfinite(iph_.hi) && positive(a_.hi) && positive(inverseA_.hi) &&
             std::isfinite(gain_);
    if (!valid_) return;

    const double logA = std::log(a_.hi);
    if (rs_ > 0) {
        logAOverRs_ = logA - std::log(rs_);
        aOverRs_ = a_.hi / rs_;
    }
    if (rs_ > 0 && io_.hi > 0) logThetaBase_ = std::log(rs_) + std::log(io_.hi) - logA - std::log(gain_);
    if (io_.hi > 0 && g_.hi > 0) logShuntBase_ = std::log(io_.hi) + std::log(rsh_) - logA;
}

TDoubleDouble TDiodeModel::CellVoltage(double V) const
{
    if (cells_ == 1) return {V, 0};
    return inverseCells_ * V;
}

double TDiodeModel::CurrentTolerance(double I) const
{
    return std::max(kRelativeTolerance * std::fabs(I), kCurrentFloor);
}

double TDiodeModel::JunctionTolerance(double v) const
{
    return std::max(kRelativeTolerance * std::fabs(v), kVoltageFloor / cells_);
}

TDiodeModel::TEvaluation TDiodeModel::Evaluate(TDoubleDouble u, double J, bool precise) const
{
    TDoubleDouble x = u * inverseA_;
    // Beyond the doubles the product's low part is not a number: ±∞ alone.
    if (std::isnan(x.hi)) x = {u.hi * inverseA_.hi, 0};
    if (precise || !(std::fabs(x.hi) <= kFastExponentLimit)) return EvaluatePrecisely(u, x, J);
    return FastEvaluation(u, J, FastExp(x));
}

TDiodeModel::TFastExp TDiodeModel::FastExp(TDoubleDouble x)
{
    // e^x and e^x − 1 from the exponent's high part, corrected to first order
    // by its low part (the second order is below 2^-53 · 700² · 2^-106).
    if (!(std::fabs(x.hi) <= kFastExponentLimit)) return {kNaN, kNaN};
    if (std::fabs(x.hi) < 0.5) {
        double em = std::expm1(x.hi);
        em += (1 + em) * x.lo;
        return {1 + em, em};
    }
    double e = std::exp(x.hi);
    e += e * x.lo;
    return {e, e - 1};
}

TDiodeModel::TEvaluation TDiodeModel::FastEvaluation(TDoubleDouble u, double J, TFastExp exp) const
{
    const double diode = io_.hi * exp.e;
    const double A = io_.hi * exp.em;
    const double shunt = u.hi * g_.hi;
    const double residual = ((A + shunt) - iph_.hi) - J;
    const double bound = kFastBound * (std::fabs(A) + std::fabs(shunt) + std::fabs(iph_.hi) + std::fabs(J));
    return {residual, 0, bound, diode, diode * inverseA_.hi + g_.hi};
}

TDiodeModel::TEvaluation TDiodeModel::EvaluatePrecisely(TDoubleDouble u, TDoubleDouble x, double J) const
{
    TDoubleDouble A;  // Io·(e^x − 1)
    double diode = 0; // Io·e^x
    if (io_.hi == 0) {
    } else if (x.hi > kExponentLimit) {
        return {kInfinity, 0, kInfinity, kInfinity, kInfinity};
    } else if (x.hi < -kExponentLimit) {
        A = -io_;
    } else {
        const TScaledExp s = ScaledExp(x);
        if (s.k == 0) {
            A = io_ * s.m;
            diode = (io_ + A).hi;
        } else {
            // Io·2^k·(1 + m): the scaling last, so that neither 2^k nor e^x
            // need be a double.
            const TDoubleDouble d = Scale(io_ * (s.m + 1.0), s.k);
            if (std::isinf(d.hi)) return {kInfinity, 0, kInfinity, kInfinity, kInfinity};
            A = d - io_;
            diode = d.hi;
        }
    }
    const TDoubleDouble shunt = g_.hi == 0 ? TDoubleDouble{} : u * g_;
    const TDoubleDouble r = A + shunt - iph_ - J;
    const double bound = kPreciseBound * (std::fabs(A.hi) + std::fabs(shunt.hi) + std::fabs(iph_.hi) + std::fabs(J));
    return {r.hi, r.lo, bound, diode, diode * inverseA_.hi + g_.hi};
}

double TDiodeModel::JunctionCurrent(TDoubleDouble u) const
{
    if (!valid_) return kNaN;
    TEvaluation e = Evaluate(u, 0, false);
    if (e.bound > CurrentTolerance(e.residual)) e = Evaluate(u, 0, true);
    return e.residual;
}

double TDiodeModel::Current(double V) const { return RefineCurrent(V, StartCurrent(V)); }

// The explicit root through the principal branch of Lambert's W, in double
// precision. With g = 1 + Rs/Rsh, C = (v/Rsh − Io − Iph)/g and
// E = (v − Rs·C)/a,
//
//   I = C + (a/Rs)·W0(θ),   ln θ = ln(Rs·Io/(a·g)) + E,
//
// taken from ln θ so that neither e^E nor θ need be a double. It loses
// precision where C and the diode's term cancel, near open circuit, which
// the refinement restores.
double TDiodeModel::StartCurrent(double V) const
{
    if (!valid_ || rs_ == 0) return 0;
    const double v = V * inverseCells_.hi;
    const double C = (v * g_.hi - io_.hi - iph_.hi) * inverseGain_;
    if (io_.hi == 0) return C;
    const double E = (v - rs_ * C) * inverseA_.hi;
    const double logTheta = logThetaBase_ + E;
    // W0(θ) = θ to the last bit there, and θ itself may be below the doubles.
    if (logTheta < -700) return C + std::exp(logTheta + logAOverRs_);
    return C + aOverRs_ * LambertW0OfExp(logTheta);
}

// Newton's method on F(I) = D(v − Rs·I) − I, which falls with I (F' = −(1 +
// Rs·D') <= −1) and is convex: from a start within rounding of the root one
// step reaches the tolerance. The residual is evaluated accurately enough
// for the step to be right; a step that leaves the bracket of residual signs
// is replaced by a bisection.
//
// The first step, from the fast evaluation, is tried on its own: it is all
// most voltages need, and Currents takes it for many voltages at once.
double TDiodeModel::RefineCurrent(double V, double I) const
{
    if (!valid_ || !std::isfinite(V)) return kNaN;
    const TDoubleDouble v = CellVoltage(V);
    // Rs = 0: the current is D(v) itself, with no start to refine.
    if (rs_ == 0) return JunctionCurrent(v);
    const TDoubleDouble u = v - TwoProduct(rs_, I);
    const TDoubleDouble x = u * inverseA_;
    if (const std::optional<double> done = FirstStep(I, FastEvaluation(u, I, FastExp(x)))) return *done;
    return SolveCurrent(v, I);
}

std::optional<double> TDiodeModel::FirstStep(double I, const TEvaluation& e) const
{
    const double slope = 1 + rs_ * e.conductance;
    const double tolerance = CurrentTolerance(I);
    if (!(e.bound <= tolerance * slope)) return std::nullopt;
    if (e.residual == 0) return I;
    const double step = e.residual / slope;
    if (NewtonConverged(rs_ * step * inverseA_.hi, e.diode, slope, tolerance)) return I + step;
    return std::nullopt;
}

double TDiodeModel::SolveCurrent(TDoubleDouble v, double I) const
{
    double lo = -kInfinity; // F > 0 here: the root lies above
    double hi = kInfinity;  // F < 0 here
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const TDoubleDouble u = v - TwoProduct(rs_, I);
        TEvaluation e = Evaluate(u, I, false);
        double slope = 1 + rs_ * e.conductance;
        const double tolerance = CurrentTolerance(I);
        if (!(e.bound <= tolerance * slope)) {
            e = Evaluate(u, I, true);
            slope = 1 + rs_ * e.conductance;
        }
        if (e.residual == 0) return I;
        if (e.residual > 0) lo = I;
        if (e.residual < 0) hi = I;
        const double step = e.residual / slope;
        double next = I + step;
        if (NewtonConverged(rs_ * step * inverseA_.hi, e.diode, slope, tolerance)) return next;
        if (!(next >= lo && next <= hi)) next = Between(lo, hi);
        if (next == I) return I;
        I = next;
    }
    return I;
}

void TDiodeModel::Currents(std::span<const double> V, std::span<double> I) const
{
    if (!valid_ || rs_ == 0) {
        for (std::size_t i = 0; i < V.size(); ++i) I[i] = RefineCurrent(V[i], 0);
        return;
    }
    // RefineCurrent's own steps, stage by stage over a block of voltages.
    constexpr std::size_t kBlock = 64;
    double start[kBlock];
    TDoubleDouble u[kBlock];
    TFastExp exponentials[kBlock];
    for (std::size_t begin = 0; begin < V.size(); begin += kBlock) {
        const std::size_t n = std::min(kBlock, V.size() - begin);
        const double* Vb = V.data() + begin;
        for (std::size_t i = 0; i < n; ++i) start[i] = StartCurrent(Vb[i]);
        for (std::size_t i = 0; i < n; ++i) u[i] = CellVoltage(Vb[i]) - TwoProduct(rs_, start[i]);
        for (std::size_t i = 0; i < n; ++i) exponentials[i] = FastExp(u[i] * inverseA_);
        for (std::size_t i = 0; i < n; ++i) {
            const std::optional<double> done = FirstStep(start[i], FastEvaluation(u[i], start[i], exponentials[i]));
            I[begin + i] = done ? *done : RefineCurrent(Vb[i], start[i]);
        }
    }
}

TDoubleDouble TDiodeModel::Junction(double I) const
{
    if (!valid_ || !std::isfinite(I)) return {kNaN, 0};
    const TDoubleDouble J = TwoSum(I, iph_.hi) + iph_.lo; // I + Iph, exactly
    if (io_.hi == 0) {
        // The shunt alone: u = (I + Iph)·Rsh. Without it the module passes
        // −Iph at every voltage.
        if (g_.hi == 0) return {kNaN, 0};
        return J * rsh_;
    }
    if (g_.hi > 0) return RefineJunction(StartJunction(J), I);

    // No shunt: u = a·ln(1 + (I + Iph)/Io), explicit.
    const TDoubleDouble Jp = J + io_; // I + Iph + Io
    if (Jp.hi < 0) return {kNaN, 0};
    if (Jp.hi == 0) return {-kInfinity, 0};
    const TDoubleDouble u = a_ * DiodeLog(J);
    // Within a few units of the last place of u; enough unless Rs·I
    // cancels u in the terminal voltage, near short circuit.
    if (8 * 0x1p-53 * std::fabs(u.hi) <= JunctionTolerance(rs_ * I + u.hi)) return u;
    return RefineJunction(u, I);
}

// The explicit root through Lambert's W, in double precision: with
// Jp = I + Iph + Io, y = Jp·Rsh/a and ln θ = ln(Io·Rsh/a) + y,
//
//   u = Jp·Rsh − a·W0(θ) = a·(ln W0(θ) − ln(Io·Rsh/a)),
//
// the second form where W0(θ) > 1, in which the first would cancel.
TDoubleDouble TDiodeModel::StartJunction(TDoubleDouble J) const
{
    const double Jp = (J + io_).hi;
    const double y = Jp * rsh_ / a_.hi;
    const double W = LambertW0OfExp(logShuntBase_ + y);
    const double u = W > 1 ? a_.hi * (std::log(W) - logShuntBase_) : Jp * rsh_ - a_.hi * W;
    if (std::isfinite(u)) return {u, 0};
    // So large a current that y is no double: the shunt's share is nothing
    // beside the diode's.
    return {a_.hi * DiodeLog(J), 0};
}

double TDiodeModel::DiodeLog(TDoubleDouble J) const
{
    if (std::isinf(J.hi / io_.hi)) return std::log(J.hi) - std::log(io_.hi);
    const double z = (J / io_).hi;
    if (z > -0.5) return std::log1p(z);
    return std::log(((J + io_) / io_).hi); // 1 + z to 106 bits, close to 0
}

// Newton's method on R(u) = D(u) − I, which grows with u and is convex, as
// RefineCurrent's on F(I); u is carried in double-double, for near short
// circuit v = Rs·I + u is far smaller than u.
TDoubleDouble TDiodeModel::RefineJunction(TDoubleDouble u, double I) const
{
    double lo = -kInfinity; // R < 0 here
    double hi = kInfinity;  // R > 0 here
    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        const double tolerance = JunctionTolerance(rs_ * I + u.hi);
        TEvaluation e = Evaluate(u, I, false);
        if (!(e.bound <= tolerance * e.conductance)) e = Evaluate(u, I, true);
        if (e.residual == 0) return u;
        if (e.residual > 0) hi = u.hi;
        if (e.residual < 0) lo = u.hi;
        const double step = -e.residual / e.conductance;
        TDoubleDouble next = u + step;
        if (NewtonConverged(step * inverseA_.hi, e.diode, e.conductance, tolerance)) return next;
        if (!(next.hi >= lo && next.hi <= hi)) next = {Between(lo, hi), 0};
        if (next.hi == u.hi && next.lo == u.lo) return u;
        u = next;
    }
    return u;
}

double TDiodeModel::ModuleVoltage(TDoubleDouble u, TDoubleDouble I) const
{
    if (!std::isfinite(u.hi)) return u.hi;
    const TDoubleDouble v = u + I * rs_;
    return (v * static_cast<double>(cells_)).hi;
}

double TDiodeModel::Slope(double V) const
{
    const double I = Current(V);
    if (std::isnan(I)) return I;
    // Rs = 0 far forward: the slope is beyond a double with the current.
    if (std::isinf(I)) return kInfinity;
    TDoubleDouble u = CellVoltage(V) - TwoProduct(rs_, I);
    if (rs_ > 0) {
        // The root itself to double-double by one more Newton step: Rs times
        // the rounding of I moves u by up to Rs·|I|·2^-53, which the slope
        // would feel as a relative error of Rs·|I|·2^-53/a, beyond 1e-13 far
        // into reverse bias without a shunt.
        const TEvaluation e = Evaluate(u, I, true);
        const double step = e.residual / (1 + rs_ * e.conductance);
        if (std::isfinite(step)) u = u - TwoProduct(rs_, step);
    }
    // dI/dv = D'/(1 + Rs·D'), written so that a huge or infinite D' gives 1/Rs.
    const TEvaluation e = Evaluate(u, 0, false);
    // Rs = 0: D'/N, divided before it is summed, so that a D' beyond the
    // doubles still gives the module's slope where that is one.
    if (rs_ == 0) return (e.diode / cells_) * inverseA_.hi + g_.hi / cells_;
    const double c = e.conductance;
    const double slope = c <= 1 ? c / (1 + rs_ * c) : 1 / (rs_ + 1 / c);
    return slope / cells_;
}

} // namespace exact
