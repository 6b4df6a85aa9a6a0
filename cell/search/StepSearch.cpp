#include "cell/search/StepSearch.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cell/search/ExpFacts.h"
#include "cell/search/SolverConstants.h"

namespace {

using expfacts::ExpAbove;
using expfacts::ExpBelow;

// Stretches of at most this many steps are walked step by step; longer ones
// too once this search has failed to pass over kFailuresPerStep times as many
// stretches as they hold.
constexpr std::uint64_t kShortStretch = 2;
constexpr std::uint64_t kFailuresPerStep = 4;

// Newton splits per search: ordinary cells need two or three; where the
// residual is noise, its tangent predicts nothing, and midpoints take over.
constexpr int kNewtonSplits = 8;

// Steps forward per search before the stretch to the walk's end is searched
// instead: ordinary cells need one or two.
constexpr int kForwardSteps = 8;

// The smallest magnitude of exp(x) − 1 computed in double for a double
// exp(x) other than 1: the doubles next to 1 are 1 − 2^-53 and 1 + 2^-52, the
// subtraction is exact between 0.5 and 2, and beyond them |d| >= 0.5.
constexpr double kSmallestNonZeroD = 0x1p-53;

bool Finite(double lo, double hi) { return std::isfinite(lo) && std::isfinite(hi); }
bool SameInfinity(double lo, double hi) { return std::isinf(lo) && lo == hi; }

// The same value kind at both ends of a monotone intermediate: finite at both
// (so finite between), or the same infinity (so that infinity between).
bool Steady(double u, double v) { return Finite(u, v) || SameInfinity(u, v); }

double LargerMagnitude(double u, double v) { return std::max(std::fabs(u), std::fabs(v)); }

// Every double of magnitude at least v >= 0 is a multiple of this power of
// two: its spacing there, 2^-1074 when v is 0 or subnormal.
double Quantum(double v) { return std::ldexp(1.0, std::max(std::ilogb(v), -1022) - 52); }

bool OutsideBand(double rLo, double rHi) { return rLo > solver::kTolerance || rHi < -solver::kTolerance; }

} // namespace

TStepSearch::TStepSearch(const TCellParameters& p, double Istart, std::uint64_t limit)
    : p_(p), JoS_(p.Jo * p.S), diodeGap_(std::fabs(p.Jo * p.S) * kSmallestNonZeroD), linearSlope_(1 + p.Rs / p.Rsh),
      diodeSlope_(p.Jo * p.S * p.Rs * (physics::kCharge / (p.n * p.T * physics::kBoltzmann))), rise_(p), limit_(limit)
{
    if (Istart < solver::kUpperBound) {
        walk_.emplace(Istart);
        lastI_ = walk_->At(walk_->Length() - 1);
    }
}

std::optional<double> TStepSearch::Solve(double V)
{
    if (!walk_) return std::nullopt;
    V_ = V;
    failures_ = 0;
    newtonSplits_ = 0;

    // From the latest evaluation of the start's current, at an earlier
    // voltage: the residual only falls as V rises, so the rise bound there
    // may clear the start and the currents after it without evaluating the
    // start again.
    // When the last search cleared the whole walk from this anchor, this one
    // most likely does too: that is tried first.
    if (anchor_ && anchor_->V <= V) {
        if (clearedToEnd_ && rise_.Clears(*anchor_, V, lastI_)) return std::nullopt;
        TProbe b{};
        switch (StepFrom(*anchor_, start_, b)) {
        case TStep::ClearToEnd: clearedToEnd_ = true; return std::nullopt;
        case TStep::Probed: {
            const std::optional<std::uint64_t> found = SearchFrom(b);
            return Finish(found, b);
        }
        case TStep::Stuck: break;
        }
    }
    TProbe first = Probe(start_);
    if (rise_.Applies() && !first.faulted) {
        anchor_ = rise_.Anchor(V, first.I, first.terms);
        clearedToEnd_ = false;
    }
    const std::optional<std::uint64_t> found = SearchFrom(first);
    return Finish(found, first);
}

std::optional<double> TStepSearch::Finish(std::optional<std::uint64_t> found, const TProbe& latest)
{
    // The anchor stays with the start's current until the start moves: then
    // it is the answer's own evaluation, when that is the latest one, and
    // none otherwise.
    if (!found) return std::nullopt;
    clearedToEnd_ = false;
    if (*found == latest.j && rise_.Applies()) {
        anchor_ = rise_.Anchor(V_, latest.I, latest.terms);
    } else {
        anchor_.reset();
    }
    start_ = *found;
    return walk_->At(*found);
}

std::optional<std::uint64_t> TStepSearch::SearchFrom(TProbe& a)
{
    // a is evaluated at V_ and nothing before it faults or lies in the band.
    // Steps forward from a: the rise bound proves the currents up to the
    // one before the target clear, and the target is evaluated next. Each
    // current evaluated here is one the literal walk evaluates too: nothing
    // before it stops that walk. `a` ends as the latest evaluation.
    if (Settles(a)) return a.j;
    const std::uint64_t last = walk_->Length() - 1;
    bool stuck = !rise_.Applies();
    for (int step = 0; !stuck && step < kForwardSteps && a.j < last && a.terms.r < -solver::kTolerance; ++step) {
        TProbe b{};
        switch (StepFrom(rise_.Anchor(V_, a.I, a.terms), a.j, b)) {
        case TStep::ClearToEnd: return std::nullopt;
        case TStep::Probed:
            a = b;
            if (Settles(a)) return a.j;
            break;
        case TStep::Stuck: stuck = true; break;
        }
    }
    // The stretch from a to the walk's last current, by proofs over both ends.
    if (a.j == last) return std::nullopt;
    return Search(a, Probe(last));
}

TStepSearch::TStep TStepSearch::StepFrom(const TRiseBound::TAnchor& anchor, std::uint64_t j, TProbe& probed)
{
    // The target is where the rise bound's estimate reaches the band's lower
    // edge: the first current that may be the answer. Every current before
    // it from the anchor's on is cleared first (at the anchor's own voltage
    // the anchor is already known to be clear).
    const double target = anchor.I + rise_.Reach(anchor, V_, -solver::kTolerance, lastI_);
    if (!(target <= lastI_)) return rise_.Clears(anchor, V_, lastI_) ? TStep::ClearToEnd : TStep::Stuck;
    const std::uint64_t m = std::max(j + 1, walk_->FirstAtOrAbove(target));
    if ((m - 1 > j || anchor.V != V_) && !rise_.Clears(anchor, V_, walk_->At(m - 1))) return TStep::Stuck;
    probed = Probe(m);
    return TStep::Probed;
}

void TStepSearch::Count()
{
    if (evaluations_ == limit_) throw EWorkLimitExceeded();
    ++evaluations_;
}

TStepSearch::TProbe TStepSearch::Probe(std::uint64_t j)
{
    Count();
    TProbe probe{j, walk_->At(j), false, TFaultKind::InvalidOperation, {}};
    try {
        probe.terms = EvaluateResidualTermsQuickly(V_, probe.I, p_);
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

std::optional<std::uint64_t> TStepSearch::Search(const TProbe& a, const TProbe& b)
{
    if (PassesOver(a, b)) return std::nullopt;
    ++failures_;
    if (b.j - a.j <= std::max(kShortStretch, failures_ / kFailuresPerStep)) return Walk(a, b);
    const TProbe split = Probe(Split(a, b));
    if (const std::optional<std::uint64_t> found = Search(a, split)) return found;
    return Search(split, b);
}

std::uint64_t TStepSearch::Split(const TProbe& a, const TProbe& b)
{
    // A Newton step from a towards the nearer edge of the band, where the
    // residual's slope points there: it falls short of the band wherever the
    // exact residual bends away from its tangent (concave and rising, as for
    // every cell with Jo·S > 0 and Rs >= 0), so that the stretch up to it
    // passes over and the next step lands next to the answer. Never beyond
    // the middle, so that a split past the answer still halves the stretch.
    const std::uint64_t middle = a.j + (b.j - a.j) / 2;
    if (a.faulted || newtonSplits_ == kNewtonSplits) return middle;
    const double r = a.terms.r;
    const double slope = linearSlope_ + diodeSlope_ * a.terms.e; // dr/dI [1]
    const double steps = ((r < 0 ? -solver::kTolerance : solver::kTolerance) - r) / slope / solver::kCurrentStep;
    if (!(steps > 0 && steps < static_cast<double>(middle - a.j))) return middle;
    ++newtonSplits_;
    return a.j + std::max<std::uint64_t>(1, static_cast<std::uint64_t>(steps));
}

std::optional<std::uint64_t> TStepSearch::Walk(const TProbe& a, const TProbe& b)
{
    // Nothing up to a faults or lies in the band, so the first fault or
    // in-band current met from here on is the walk's answer: a fault leaves
    // at once, as it does from the literal walk. I(j+1) = I(j) + 1e-8 rounded
    // is the walk's own definition of its currents.
    double I = a.I;
    for (std::uint64_t j = a.j + 1; j < b.j; ++j) {
        I += solver::kCurrentStep;
        Count();
        if (!(std::fabs(EvaluateResidualTermsQuickly(V_, I, p_).r) > solver::kTolerance)) return j;
    }
    if (Settles(b)) return b.j;
    return std::nullopt;
}

bool TStepSearch::PassesOver(const TProbe& a, const TProbe& b) const
{
    const std::optional<TStretchBounds> bounds = Bounds(a, b);
    if (!bounds) return false;
    if (OutsideBand(bounds->rLo, bounds->rHi)) return true;
    if (PiecesPassOver(a, b, *bounds)) return true;
    if (QuantumPassesOver(a, b, *bounds)) return true;
    return JoS_ < 0 && ConvexPassesOver(a, b, *bounds);
}

std::optional<TStepSearch::TStretchBounds> TStepSearch::Bounds(const TProbe& a, const TProbe& b) const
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

    // exp's range over x's. One x gives one value; an x of magnitude below
    // 2^-54 throughout gives exactly 1; otherwise the budget widens the ends.
    double eLo = A.e;
    double eHi = A.e;
    if (A.x != B.x) {
        if (LargerMagnitude(A.x, B.x) < expfacts::kExactlyOneBelow) {
            eLo = eHi = 1;
        } else {
            const bool aLower = A.x < B.x;
            eLo = ExpBelow(aLower ? A.e : B.e);
            eHi = ExpAbove(aLower ? B.e : A.e);
        }
    }
    const double dLo = eLo - 1;
    const double dHi = eHi - 1;

    // Jo·S·d, monotone in d in the direction of Jo·S's sign.
    const double k1 = JoS_ * dLo;
    const double k2 = JoS_ * dHi;
    if (!std::isfinite(JoS_)) return std::nullopt;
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
    return TStretchBounds{
        .aMax = LargerMagnitude(A.a, B.a),
        .junctionMax = LargerMagnitude(A.junction, B.junction),
        .xMax = LargerMagnitude(A.x, B.x),
        .eMax = eHi,
        .dMax = LargerMagnitude(dLo, dHi),
        .diodeMax = LargerMagnitude(diodeLo, diodeHi),
        .sMax = LargerMagnitude(A.s, B.s),
        .tMax = LargerMagnitude(tLo, tHi),
        .sumMax = LargerMagnitude(sumLo, sumHi),
        .diodeLo = diodeLo,
        .diodeHi = diodeHi,
        .tLo = tLo,
        .tHi = tHi,
        .rLo = rLo,
        .rHi = rHi,
    };
}

bool TStepSearch::PiecesPassOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const
{
    // The interval bounds take the diode term Jo·S·d over all of
    // [diodeLo, diodeHi]; but d is ±0 or at least 2^-53 in magnitude, so by
    // monotone rounding Jo·S·d is ±0 or at least |Jo·S|·2^-53 in magnitude.
    // When exp's margin times |Jo·S| dwarfs the band (x near 0 with a huge
    // Jo·S), the pieces either side of that gap often lie far outside it.
    const double gap = diodeGap_;
    if (!(gap > solver::kTolerance)) return false; // too narrow to matter: spares ordinary cells the work
    if (!Finite(bounds.diodeLo, bounds.diodeHi) || !Finite(bounds.tLo, bounds.tHi)) return false;
    // With the diode term in [lo, hi], the sum and the residual, rounded
    // monotone in each operand, stay within these bounds. They lie within the
    // stretch's bounds, which are finite, so nothing overflows.
    const auto outside = [&](double lo, double hi) {
        return OutsideBand(a.I - (hi + bounds.tHi), b.I - (lo + bounds.tLo));
    };
    if (bounds.diodeLo <= 0 && bounds.diodeHi >= 0 && !outside(0, 0)) return false;
    if (bounds.diodeLo <= -gap && !outside(bounds.diodeLo, std::min(bounds.diodeHi, -gap))) return false;
    if (bounds.diodeHi >= gap && !outside(std::max(bounds.diodeLo, gap), bounds.diodeHi)) return false;
    return true;
}

bool TStepSearch::QuantumPassesOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const
{
    // The diode term is ±0 or at least gap in magnitude, and t's range may
    // keep it away from 0 too: both are then multiples of a power of two g,
    // and so is their rounded sum (rounding a multiple of g to a double gives
    // a multiple of g). When g is far above |I|, a sum other than 0 leaves
    // |I − sum| >= 1, and a sum of 0 leaves the residual I itself.
    const double gap = diodeGap_;
    if (!(gap >= 0x1p54)) return false; // its quantum would be below 4 A
    if (!Finite(bounds.diodeLo, bounds.diodeHi) || !Finite(bounds.tLo, bounds.tHi)) return false;
    const double tLeast = bounds.tLo > 0 || bounds.tHi < 0 ? std::min(std::fabs(bounds.tLo), std::fabs(bounds.tHi)) : 0;
    const double g = std::min(Quantum(gap), Quantum(tLeast));
    const double largestI = LargerMagnitude(a.I, b.I); // below 2^27 A
    if (!(g >= 4 * (largestI + 1))) return false;
    return a.I > solver::kTolerance || b.I < -solver::kTolerance;
}

bool TStepSearch::ConvexPassesOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const
{
    using Real = long double;
    constexpr Real u = 0x1p-53L;      // unit roundoff of a double
    constexpr Real tiny = 0x1p-1060L; // absolute error of results near the subnormal range, above exp's
    constexpr Real expError = expfacts::kRelativeError;
    constexpr Real arithmeticRoom = 1e-15L; // relative, for this function's own long double arithmetic

    // The exact residual, with the same double constants, is
    //   f(I) = I − S·Jo·(exp((V − Rs·I)·q/c) − 1) − (V − Rs·I)/Rsh + S·Jph,
    // convex in I when S·Jo < 0. First a bound on |computed − f| at every
    // current between a and b, operation by operation, from the largest
    // magnitudes there, doubled.
    const double c = (p_.n * p_.T) * physics::kBoltzmann;
    const Real perVolt = std::fabs(static_cast<Real>(physics::kCharge) / c);
    const Real dJunction = 2 * u * (static_cast<Real>(bounds.junctionMax) + bounds.aMax) + tiny;
    const Real dX = 3 * u * bounds.xMax + dJunction * perVolt * (1 + 4 * u) + tiny;
    if (!(dX < 0.5L)) return false;
    // exp's relative deviation from e^x at the exact x: its own budget and
    // the error of its argument.
    const Real expWidth = (expError + std::expm1(dX)) * (1 + 2 * (expError + std::expm1(dX)));
    const Real dE = bounds.eMax * expWidth + tiny;
    const Real dD = u * bounds.dMax + dE;
    const Real dDiode = u * bounds.diodeMax + std::fabs(static_cast<Real>(JoS_)) * dD + tiny;
    const Real dS = u * bounds.sMax + dJunction / std::fabs(static_cast<Real>(p_.Rsh)) + tiny;
    const Real dT = u * bounds.tMax + dS;
    const Real dSum = u * bounds.sumMax + dDiode + dT;
    const Real error = 2 * (u * LargerMagnitude(bounds.rLo, bounds.rHi) + dSum) + tiny;
    if (!std::isfinite(error)) return false;

    // f' = 1 + Rs/Rsh + S·Jo·Rs·(q/c)·exp(x), bounded at a probe from its exp.
    const Real linear = 1 + static_cast<Real>(p_.Rs) / p_.Rsh;
    const Real K = static_cast<Real>(JoS_) * p_.Rs * (static_cast<Real>(physics::kCharge) / c);
    const auto slopeRange = [&](const TProbe& probe) {
        const Real lo = K * (probe.terms.e * (1 - expWidth) - tiny);
        const Real hi = K * (probe.terms.e * (1 + expWidth) + tiny);
        const Real room = arithmeticRoom * (std::fabs(linear) + std::fabs(lo) + std::fabs(hi)) + tiny;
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
    lowest -= arithmeticRoom * (std::fabs(fA) + std::fabs(fB) + (std::fabs(gA) + std::fabs(gB)) * width) + tiny;
    const Real highest = std::max(static_cast<Real>(a.terms.r), static_cast<Real>(b.terms.r)) + error;

    // The computed residual between a and b is within error of f.
    return lowest - error > solver::kTolerance || highest + error < -solver::kTolerance;
}
