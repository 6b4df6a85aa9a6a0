#include "cell/search/StepSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cell/search/SolverConstants.h"

namespace {

// Stretches of at most this many steps are walked step by step; longer ones
// too once this search has failed to pass over kFailuresPerStep times as many
// stretches as they hold.
constexpr std::uint64_t kShortStretch = 2;
constexpr std::uint64_t kFailuresPerStep = 4;

// The smallest magnitude of exp(x) − 1 computed in double for a double
// exp(x) other than 1: the doubles next to 1 are 1 − 2^-53 and 1 + 2^-52, the
// subtraction is exact between 0.5 and 2, and beyond them |d| >= 0.5.
constexpr double kSmallestNonZeroD = 0x1p-53;

// Relative widening of exp's value. The C library's exp is within about one
// ulp (2^-52) of e^x; 2^-44 leaves a margin of 2^8 over that, and the absolute
// term covers results near or below the smallest normal double.
constexpr double kExpSlack = 0x1p-44;
constexpr double kExpFloor = 0x1p-1068;

// At most exp(x') for every x' >= x, given exp(x) = e.
double ExpBelow(double e)
{
    if (!(e > 0) || std::isinf(e)) return e; // 0 stays 0; +∞ stays +∞ above the overflow threshold
    return std::max(0.0, std::nextafter(e * (1 - kExpSlack) - kExpFloor, -INFINITY));
}

// At least exp(x') for every x' <= x, given exp(x) = e.
double ExpAbove(double e)
{
    if (std::isinf(e)) return e;
    return std::nextafter(e * (1 + kExpSlack) + kExpFloor, INFINITY);
}

bool Finite(double lo, double hi) { return std::isfinite(lo) && std::isfinite(hi); }
bool SameInfinity(double lo, double hi) { return std::isinf(lo) && lo == hi; }

// The same value kind at both ends of a monotone intermediate: finite at both
// (so finite between), or the same infinity (so that infinity between).
bool Steady(double u, double v) { return Finite(u, v) || SameInfinity(u, v); }

// Every double of magnitude at least v >= 0 is a multiple of this power of
// two: its spacing there, 2^-1074 when v is 0 or subnormal.
double Quantum(double v) { return std::ldexp(1.0, std::max(std::ilogb(v), -1022) - 52); }

bool OutsideBand(double rLo, double rHi) { return rLo > solver::kTolerance || rHi < -solver::kTolerance; }

} // namespace

TStepSearch::TStepSearch(double V, const TCellParameters& p, std::uint64_t* evaluations)
    : V_(V), p_(p), evaluations_(evaluations)
{
}

std::optional<double> TStepSearch::Solve(double Istart)
{
    if (!(Istart < solver::kUpperBound)) return std::nullopt;
    failures_ = 0;
    const TProbe first = Probe(0, Istart);
    if (Settles(first)) return Istart;
    if (Istart + solver::kCurrentStep == Istart) return std::nullopt;

    const TStepWalk walk(Istart);
    if (walk.Length() == 1) return std::nullopt;
    const std::uint64_t last = walk.Length() - 1;
    return Search(walk, first, Probe(last, walk.At(last)));
}

TStepSearch::TProbe TStepSearch::Probe(std::uint64_t j, double I)
{
    if (evaluations_) ++*evaluations_;
    TProbe probe{j, I, false, TFaultKind::InvalidOperation, {}};
    try {
        probe.terms = EvaluateResidualTerms(V_, I, p_);
    } catch (const EFloatingPointFault& fault) {
        probe.faulted = true;
        probe.kind = fault.Kind();
    }
    return probe;
}

bool TStepSearch::Settles(const TProbe& probe)
{
    if (probe.faulted) throw EFloatingPointFault(probe.kind);
    return !(std::fabs(probe.terms.r) > solver::kTolerance);
}

std::optional<double> TStepSearch::Search(const TStepWalk& walk, const TProbe& a, const TProbe& b)
{
    if (PassesOver(a, b)) return std::nullopt;
    ++failures_;
    if (b.j - a.j <= std::max(kShortStretch, failures_ / kFailuresPerStep)) return Walk(a, b);
    const std::uint64_t m = a.j + (b.j - a.j) / 2;
    const TProbe middle = Probe(m, walk.At(m));
    if (const std::optional<double> found = Search(walk, a, middle)) return found;
    return Search(walk, middle, b);
}

std::optional<double> TStepSearch::Walk(const TProbe& a, const TProbe& b)
{
    // Nothing up to a faults or lies in the band, so the first fault or
    // in-band current met from here on is the walk's answer: a fault leaves
    // at once, as it does from the literal walk. I(j+1) = I(j) + 1e-8 rounded
    // is the walk's own definition of its currents.
    double I = a.I;
    for (std::uint64_t j = a.j + 1; j < b.j; ++j) {
        I += solver::kCurrentStep;
        if (evaluations_) ++*evaluations_;
        if (!(std::fabs(EvaluateResidualTerms(V_, I, p_).r) > solver::kTolerance)) return I;
    }
    if (Settles(b)) return b.I;
    return std::nullopt;
}

bool TStepSearch::PassesOver(const TProbe& a, const TProbe& b) const
{
    const std::optional<THull> hull = Hull(a, b);
    if (!hull) return false;
    if (OutsideBand(hull->rLo, hull->rHi)) return true;
    if (PiecesPassOver(a, b, *hull)) return true;
    if (QuantumPassesOver(a, b, *hull)) return true;
    return p_.Jo * p_.S < 0 && ConvexPassesOver(a, b, *hull);
}

bool TStepSearch::PiecesPassOver(const TProbe& a, const TProbe& b, const THull& hull) const
{
    // The interval bounds take the diode term Jo·S·d over all of
    // [diodeLo, diodeHi]; but d is ±0 or at least 2^-53 in magnitude, so by
    // monotone rounding Jo·S·d is ±0 or at least |Jo·S|·2^-53 in magnitude.
    // When exp's margin times |Jo·S| dwarfs the band (x near 0 with a huge
    // Jo·S), the pieces either side of that gap often lie far outside it.
    const double gap = std::fabs(p_.Jo * p_.S) * kSmallestNonZeroD;
    if (!(gap > solver::kTolerance)) return false; // too narrow to matter: spares ordinary cells the work
    if (!Finite(hull.diodeLo, hull.diodeHi) || !Finite(hull.tLo, hull.tHi)) return false;
    // With the diode term in [lo, hi], the sum and the residual, rounded
    // monotone in each operand, stay within these bounds. They lie within the
    // hull's, which are finite, so nothing overflows.
    const auto outside = [&](double lo, double hi) {
        return OutsideBand(a.I - (hi + hull.tHi), b.I - (lo + hull.tLo));
    };
    if (hull.diodeLo <= 0 && hull.diodeHi >= 0 && !outside(0, 0)) return false;
    if (hull.diodeLo <= -gap && !outside(hull.diodeLo, std::min(hull.diodeHi, -gap))) return false;
    if (hull.diodeHi >= gap && !outside(std::max(hull.diodeLo, gap), hull.diodeHi)) return false;
    return true;
}

std::optional<TStepSearch::THull> TStepSearch::Hull(const TProbe& a, const TProbe& b) const
{
    if (a.faulted || b.faulted) return std::nullopt;
    const TResidualTerms& A = a.terms;
    const TResidualTerms& B = b.terms;

    // Rs·I, V − Rs·I, x, s and t are rounded monotone functions of I, so
    // between a and b each lies between its values at the ends. Finite ends
    // then mean that no operation producing them overflows in between.
    if (!(Steady(A.a, B.a) && Steady(A.junction, B.junction) && Steady(A.x, B.x) && Steady(A.s, B.s) &&
          Steady(A.t, B.t))) {
        return std::nullopt;
    }

    // exp is bounded from its values at the ends of x's range; one x gives one value.
    double eLo = A.e;
    double eHi = A.e;
    if (A.x != B.x) {
        const bool aLower = A.x < B.x;
        eLo = ExpBelow(aLower ? A.e : B.e);
        eHi = ExpAbove(aLower ? B.e : A.e);
    }
    const double dLo = eLo - 1;
    const double dHi = eHi - 1;

    // Jo·S·d, monotone in d in the direction of Jo·S's sign.
    const double JoS = p_.Jo * p_.S;
    const double k1 = JoS * dLo;
    const double k2 = JoS * dHi;
    if (!std::isfinite(JoS)) return std::nullopt;
    if (Finite(dLo, dHi)) {
        if (!Finite(k1, k2)) return std::nullopt; // might overflow in between
    } else if (!(SameInfinity(dLo, dHi) && !std::isnan(k1))) {
        return std::nullopt;
    }
    const double diodeLo = std::min(k1, k2);
    const double diodeHi = std::max(k1, k2);

    // Their sum with t, monotone in each term.
    const double tLo = std::min(A.t, B.t);
    const double tHi = std::max(A.t, B.t);
    const double sumLo = diodeLo + tLo;
    const double sumHi = diodeHi + tHi;
    const bool diodeFinite = Finite(diodeLo, diodeHi);
    const bool tFinite = Finite(tLo, tHi);
    if (diodeFinite && tFinite) {
        if (!Finite(sumLo, sumHi)) return std::nullopt;
    } else if ((diodeFinite || SameInfinity(diodeLo, diodeHi)) && (tFinite || SameInfinity(tLo, tHi))) {
        if (std::isnan(sumLo) || std::isnan(sumHi)) return std::nullopt;
    } else {
        return std::nullopt;
    }

    // The residual I − sum, increasing in I and decreasing in the sum.
    const double rLo = a.I - sumHi;
    const double rHi = b.I - sumLo;
    if (Finite(sumLo, sumHi)) {
        if (!Finite(rLo, rHi)) return std::nullopt;
    } else if (!SameInfinity(sumLo, sumHi)) {
        return std::nullopt;
    }
    return THull{std::max(std::fabs(A.a), std::fabs(B.a)),
                 std::max(std::fabs(A.junction), std::fabs(B.junction)),
                 std::max(std::fabs(A.x), std::fabs(B.x)),
                 eHi,
                 std::max(std::fabs(dLo), std::fabs(dHi)),
                 std::max(std::fabs(diodeLo), std::fabs(diodeHi)),
                 std::max(std::fabs(A.s), std::fabs(B.s)),
                 std::max(std::fabs(tLo), std::fabs(tHi)),
                 std::max(std::fabs(sumLo), std::fabs(sumHi)),
                 rLo,
                 rHi,
                 diodeLo,
                 diodeHi,
                 tLo,
                 tHi};
}

bool TStepSearch::QuantumPassesOver(const TProbe& a, const TProbe& b, const THull& hull) const
{
    // The diode term is ±0 or at least gap in magnitude, and t's range may
    // keep it away from 0 too: both are then multiples of a power of two g,
    // and so is their rounded sum (rounding a multiple of g to a double gives
    // a multiple of g). When g is far above |I|, a sum other than 0 leaves
    // |I − sum| >= 1, and a sum of 0 leaves the residual I itself.
    const double gap = std::fabs(p_.Jo * p_.S) * kSmallestNonZeroD;
    if (!(gap >= 0x1p54)) return false; // its quantum would be below 4 A
    if (!Finite(hull.diodeLo, hull.diodeHi) || !Finite(hull.tLo, hull.tHi)) return false;
    const double tLeast = hull.tLo > 0 || hull.tHi < 0 ? std::min(std::fabs(hull.tLo), std::fabs(hull.tHi)) : 0;
    const double g = std::min(Quantum(gap), Quantum(tLeast));
    const double largestI = std::max(std::fabs(a.I), std::fabs(b.I)); // below 2^27 A
    if (!(g >= 4 * (largestI + 1))) return false;
    return a.I > solver::kTolerance || b.I < -solver::kTolerance;
}

bool TStepSearch::ConvexPassesOver(const TProbe& a, const TProbe& b, const THull& hull) const
{
    using Real = long double;
    constexpr Real u = 0x1p-53L;      // unit roundoff of a double
    constexpr Real tiny = 0x1p-1060L; // absolute error of results near the subnormal range
    constexpr Real expError = 0x1p-50L; // exp's relative error, with room (about 1 ulp in fact)
    constexpr Real fuzz = 1e-15L;     // relative room for this function's own long double arithmetic

    // The exact residual, with the same double constants, is
    //   f(I) = I − S·Jo·(exp((V − Rs·I)·q/c) − 1) − (V − Rs·I)/Rsh + S·Jph,
    // convex in I when S·Jo < 0. First a bound on |computed − f| at every
    // current between a and b, operation by operation, from the largest
    // magnitudes there, doubled.
    const double c = (p_.n * p_.T) * solver::kBoltzmann;
    const double JoS = p_.Jo * p_.S;
    const Real perVolt = std::fabs(static_cast<Real>(solver::kCharge) / c);
    const Real dJunction = 2 * u * (static_cast<Real>(hull.junction) + hull.a) + tiny;
    const Real dX = 3 * u * hull.x + dJunction * perVolt * (1 + 4 * u) + tiny;
    if (!(dX < 0.5L)) return false;
    const Real expWidth = (expError + std::expm1(dX)) * (1 + 2 * (expError + std::expm1(dX))); // relative
    const Real dE = hull.e * expWidth + tiny;
    const Real dD = u * hull.d + dE;
    const Real dDiode = u * hull.diode + std::fabs(static_cast<Real>(JoS)) * dD + tiny;
    const Real dS = u * hull.s + dJunction / std::fabs(static_cast<Real>(p_.Rsh)) + tiny;
    const Real dT = u * hull.t + dS;
    const Real dSum = u * hull.sum + dDiode + dT;
    const Real error = 2 * (u * std::max(std::fabs(hull.rLo), std::fabs(hull.rHi)) + dSum) + tiny;
    if (!std::isfinite(error)) return false;

    // f' = 1 + Rs/Rsh + S·Jo·Rs·(q/c)·exp(x), bounded at a probe from its exp.
    const Real linear = 1 + static_cast<Real>(p_.Rs) / p_.Rsh;
    const Real K = static_cast<Real>(JoS) * p_.Rs * (static_cast<Real>(solver::kCharge) / c);
    const auto slopeRange = [&](const TProbe& probe) {
        const Real lo = K * (probe.terms.e * (1 - expWidth) - tiny);
        const Real hi = K * (probe.terms.e * (1 + expWidth) + tiny);
        const Real room = fuzz * (std::fabs(linear) + std::fabs(lo) + std::fabs(hi)) + tiny;
        return std::pair<Real, Real>{linear + std::min(lo, hi) - room, linear + std::max(lo, hi) + room};
    };
    const Real gA = slopeRange(a).first;  // tangent at a, from below, for I >= Ia
    const Real gB = slopeRange(b).second; // tangent at b, from below, for I <= Ib

    // Convex f lies above both tangents and below its chord.
    const Real fA = a.terms.r - error;
    const Real fB = b.terms.r - error;
    const Real width = static_cast<Real>(b.I) - a.I;
    Real lowest = std::min(std::max(fA, fB - gB * width), std::max(fA + gA * width, fB));
    if (gA < gB) {
        const Real tau = (fB - fA - gB * width) / (gA - gB);
        if (tau > 0 && tau < width) lowest = std::min(lowest, fA + gA * tau);
    }
    lowest -= fuzz * (std::fabs(fA) + std::fabs(fB) + (std::fabs(gA) + std::fabs(gB)) * width) + tiny;
    const Real highest = std::max(static_cast<Real>(a.terms.r), static_cast<Real>(b.terms.r)) + error;

    // The computed residual between a and b is within error of f.
    return lowest - error > solver::kTolerance || highest + error < -solver::kTolerance;
}
