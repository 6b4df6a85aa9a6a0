#include "cell/StepSearch.h"

#include <algorithm>
#include <cmath>

#include "cell/SolverConstants.h"

namespace {

// Stretches of at most this many steps are evaluated step by step.
constexpr std::uint64_t kShortStretch = 2;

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

} // namespace

TStepSearch::TStepSearch(double V, const TCellParameters& p, std::uint64_t* evaluations)
    : V_(V), p_(p), evaluations_(evaluations)
{
}

std::optional<double> TStepSearch::Solve(double Istart)
{
    if (!(Istart < solver::kUpperBound)) return std::nullopt;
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
    if (b.j - a.j <= kShortStretch) {
        for (std::uint64_t j = a.j + 1; j < b.j; ++j) {
            const TProbe probe = Probe(j, walk.At(j));
            if (Settles(probe)) return probe.I;
        }
        if (Settles(b)) return b.I;
        return std::nullopt;
    }
    const std::uint64_t m = a.j + (b.j - a.j) / 2;
    const TProbe middle = Probe(m, walk.At(m));
    if (const std::optional<double> found = Search(walk, a, middle)) return found;
    return Search(walk, middle, b);
}

bool TStepSearch::PassesOver(const TProbe& a, const TProbe& b) const
{
    if (a.faulted || b.faulted) return false;
    const TResidualTerms& A = a.terms;
    const TResidualTerms& B = b.terms;

    // Rs·I, V − Rs·I, x, s and t are rounded monotone functions of I, so
    // between a and b each lies between its values at the ends. Finite ends
    // then mean that no operation producing them overflows in between.
    if (!(Steady(A.a, B.a) && Steady(A.junction, B.junction) && Steady(A.x, B.x) && Steady(A.s, B.s) &&
          Steady(A.t, B.t))) {
        return false;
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
    if (!std::isfinite(JoS)) return false;
    if (Finite(dLo, dHi)) {
        if (!Finite(k1, k2)) return false; // might overflow in between
    } else if (!(SameInfinity(dLo, dHi) && !std::isnan(k1))) {
        return false;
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
        if (!Finite(sumLo, sumHi)) return false;
    } else if ((diodeFinite || SameInfinity(diodeLo, diodeHi)) && (tFinite || SameInfinity(tLo, tHi))) {
        if (std::isnan(sumLo) || std::isnan(sumHi)) return false;
    } else {
        return false;
    }

    // The residual I − sum, increasing in I and decreasing in the sum.
    const double rLo = a.I - sumHi;
    const double rHi = b.I - sumLo;
    if (Finite(sumLo, sumHi)) {
        if (!Finite(rLo, rHi)) return false;
    } else if (!SameInfinity(sumLo, sumHi)) {
        return false;
    }
    return rLo > solver::kTolerance || rHi < -solver::kTolerance;
}
