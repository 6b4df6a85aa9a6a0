#include "cell/search/RiseBound.h"

#include <algorithm>
#include <cmath>

#include "cell/search/ExpFacts.h"
#include "cell/search/SolverConstants.h"

namespace {

// For the bounds' own arithmetic in double: the unit roundoff, room for the
// absolute error of results near the subnormal range (above exp's, 2^-1068),
// and factors that move a value of a few roundings past its exact value.
constexpr double kUnitRoundoff = 0x1p-53;
constexpr double kTiny = 0x1p-1060;
constexpr double kRoundedUp = 1 + 0x1p-48;
constexpr double kRoundedDown = 1 - 0x1p-48;

// The largest error of x this bound accepts: beyond it, exp's error from its
// argument is no longer within twice the argument's error.
constexpr double kLargestExponentError = 0x1p-20;

// |u| + |v|: at least the larger magnitude, and not finite when either is not.
double Magnitudes(double u, double v) { return std::fabs(u) + std::fabs(v); }

} // namespace

TRiseBound::TRiseBound(const TCellParameters& p) : p_(p), JoS_(p.Jo * p.S)
{
    const double c = (p.n * p.T) * physics::kBoltzmann;
    const double perVolt = physics::kCharge / c;
    linearSlope_ = 1 + p.Rs / p.Rsh;
    exponentRate_ = p.Rs * perVolt;
    perVolt_ = perVolt;
    // Each at most two roundings from its exact value.
    perVoltUp_ = perVolt * kRoundedUp;
    perVoltDown_ = perVolt * kRoundedDown;
    perOhmUp_ = (1 / p.Rsh) * kRoundedUp;
    perOhmDown_ = (1 / p.Rsh) * kRoundedDown;
    linearSlopeUp_ = linearSlope_ * kRoundedUp;
    exponentRateUp_ = exponentRate_ * kRoundedUp;
    applies_ = JoS_ >= 0 && p.Rs >= 0 && p.Rsh > 0 && c > 0 && std::isfinite(JoS_) && std::isfinite(c) &&
               std::isfinite(perVoltUp_) && perVoltDown_ > 0 && std::isfinite(perOhmUp_) &&
               std::isfinite(linearSlopeUp_) && std::isfinite(exponentRateUp_);
}

double TRiseBound::ExponentError(double a, double junction, double x) const
{
    constexpr double u = kUnitRoundoff;
    const double dJunction = 2 * u * (std::fabs(junction) + std::fabs(a)) + kTiny;
    return 3 * u * std::fabs(x) + dJunction * perVoltUp_ + kTiny;
}

double TRiseBound::Error(const TMagnitudes& m) const
{
    // Operation by operation, as for the convex proof: the junction voltage,
    // x, exp (its budget and its argument's error, with expm1(dX) <= 2·dX),
    // d, the diode term, s, t, their sum and the residual, each from the
    // largest magnitudes over the stretch. Doubled: that covers the terms of
    // second order and this function's own roundings, all far below it.
    constexpr double u = kUnitRoundoff;
    const double dJunction = 2 * u * (m.junction + m.a) + kTiny;
    const double dX = 3 * u * m.x + dJunction * perVoltUp_ + kTiny;
    if (!(dX <= kLargestExponentError)) return INFINITY;
    const double expWidth = expfacts::kRelativeError + 2 * dX;
    const double dMax = std::max(1.0, m.eHi - 1);
    const double diodeMax = JoS_ * dMax;
    const double sumMax = diodeMax + m.t;
    const double rMax = m.I + sumMax;
    const double dE = m.eHi * expWidth * (1 + 2 * expWidth) + kTiny;
    const double dDiode = u * diodeMax + JoS_ * (u * dMax + dE) + kTiny;
    const double dT = u * m.t + u * m.s + dJunction * perOhmUp_ + kTiny;
    const double error = 2 * (u * rMax + u * sumMax + dDiode + dT) + kTiny;
    // Every magnitude finite, up to the residual's: no operation faults.
    if (!std::isfinite(m.a + m.junction + m.x + m.s + error)) return INFINITY;
    return error;
}

TRiseBound::TAnchor TRiseBound::Anchor(double V, double I, const TResidualTerms& terms) const
{
    TAnchor anchor{V, I, terms, INFINITY, 0, INFINITY};
    if (!applies_) return anchor;
    anchor.error = Error({std::fabs(terms.a), std::fabs(terms.junction), std::fabs(terms.x), std::fabs(terms.s),
                          std::fabs(terms.t), expfacts::ExpAbove(terms.e), std::fabs(I)});
    // D = S·Jo·exp at the anchor's exact x, within exp's width there of e.
    const double width = expfacts::kRelativeError + 2 * ExponentError(terms.a, terms.junction, terms.x);
    anchor.Dhi = JoS_ * ((terms.e + kTiny) * (1 + 4 * width)) * kRoundedUp;
    anchor.Dlo = JoS_ * std::max(0.0, (terms.e - kTiny) * (1 - 2 * width)) * kRoundedDown;
    return anchor;
}

bool TRiseBound::Clears(const TAnchor& anchor, double V, double Ib) const
{
    if (!applies_) return false;
    const TResidualTerms& A = anchor.terms;
    const double dV = V - anchor.V; // exact sign; 0 only when V is the anchor's
    if (!(dV >= 0) || !(Ib >= anchor.I)) return false;
    const bool shifted = dV > 0;

    // The stretch's ends at V. Rs·I, V − Rs·I, (V − Rs·I)·q, x, s and t are
    // rounded monotone functions of I, so at every current between they lie
    // between the ends' values; x falls with I (Rs·q/c >= 0), so each exp of
    // the stretch is at most exp's bound at the anchor's x.
    const TResidualTerms S = shifted ? ResidualTermsWithoutExp(V, anchor.I, p_) : A;
    const TResidualTerms B = ResidualTermsWithoutExp(V, Ib, p_);
    if (!(B.x <= S.x)) return false;
    const double eHi = shifted ? expfacts::ExpCeiling(S.x) : expfacts::ExpAbove(A.e);
    const double stretchError = Error({Magnitudes(S.a, B.a), Magnitudes(S.junction, B.junction), Magnitudes(S.x, B.x),
                                       Magnitudes(S.s, B.s), Magnitudes(S.t, B.t), eHi, Magnitudes(anchor.I, Ib)});
    // At the anchor's voltage the anchor is an end of the stretch.
    const double anchorError = shifted ? anchor.error : stretchError;
    if (!(stretchError < INFINITY && anchorError < INFINITY)) return false;
    const double Dlo = anchor.Dlo;
    const double Dhi = anchor.Dhi;

    // exp(β − K·Δ) − 1 from below at the stretch's end, where the rise is
    // largest (L >= 1, D >= 0 and exp(β − K·Δ) falls with Δ): by E2, from exp
    // at an argument rounded down, (exp(z) − A)/(1 + R) − 1.
    const double width = (Ib - anchor.I) * (1 + 2 * kUnitRoundoff);
    const double beta = dV * perVoltDown_ * kRoundedDown;
    const double fall = exponentRateUp_ * width * kRoundedUp;
    const double z = beta - fall;
    const double zLo = z - (std::fabs(z) * 0x1p-51 + kTiny);
    if (!(zLo <= expfacts::kFiniteUpTo)) return false;
    const double growth = (std::exp(zLo) - kTiny) * (1 - 0x1p-49) - 1;
    // −D·(exp(β − K·Δ) − 1) from above, never above D.
    const double diodeRise = std::min(Dhi, growth >= 0 ? -Dlo * growth : -Dhi * growth);
    const double shunt = dV * perOhmDown_ * kRoundedDown; // (V − Va)/Rsh from below
    const double linear = linearSlopeUp_ * width * kRoundedUp;

    // r(V, I) <= f(V, I) + stretchError, f(Va, Ia) <= r(Va, Ia) + anchorError,
    // and the sum's own roundings stay below the last term.
    const double highest = A.r + anchorError + linear - shunt + diodeRise + stretchError;
    const double room = 0x1p-50 * (std::fabs(A.r) + anchorError + linear + shunt + std::fabs(diodeRise) + stretchError);
    return highest + room < -solver::kTolerance;
}

double TRiseBound::Reach(const TAnchor& anchor, double V, double edge, double beyond) const
{
    // f(V, Ia + Δ) − edge = 0 for g(Δ) = L·Δ − D·(E·exp(−K·Δ) − 1), concave
    // and rising: Newton's steps from Δ = 0 approach the root from below, so
    // once one passes `beyond` the root lies beyond it too. A step of size d
    // leaves about |g''|/(2·g')·d² to go; below 1e-12 A, a ten-thousandth of
    // a walk step, the estimate is done. exp(−y) by its series where y is
    // small.
    const double dV = V - anchor.V;
    const double D = JoS_ * anchor.terms.e;
    // exp(β) for the latest voltage step: a sweep's steps take few values.
    if (dV != growthStep_) {
        growthStep_ = dV;
        growth_ = std::exp(dV * perVolt_);
    }
    const double E = growth_;
    const double goal = edge - anchor.terms.r + dV / p_.Rsh;
    double step = 0;
    for (int i = 0; i < 6; ++i) {
        const double y = exponentRate_ * step;
        const double decay = y < 0x1p-4 ? 1 - y * (1 - y * (0.5 - y * (1.0 / 6 - y / 24))) : std::exp(-y);
        const double bend = D * E * exponentRate_ * decay; // g' − L
        const double slope = linearSlope_ + bend;
        const double next = step + (goal - (linearSlope_ * step - D * (E * decay - 1))) / slope;
        const double d = next - step;
        if (!(0.5 * bend * exponentRate_ / slope * d * d > 1e-12) || anchor.I + next > beyond) return next;
        step = next;
    }
    return step;
}
