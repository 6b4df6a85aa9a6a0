#pragma once

#include <cstdint>
#include <optional>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"
#include "cell/search/ResidualTerms.h"
#include "cell/search/StepWalk.h"

// The fixed-step search's answer without walking every step: the same double,
// the same no-solution and the same EFloatingPointFault, raised for the same
// step, as SolveOperatingPointLiteral, for any input.
//
// The walk's currents are indexed (TStepWalk). A stretch of them between two
// evaluated ends is passed over when interval bounds prove that no current in
// it faults and every residual in it lies outside the tolerance band on one
// side; otherwise it is halved, left half first, and short stretches are
// walked current by current, as the literal walk does. The first in-band or
// faulting current found in that order is the walk's. The bounds rest only on the monotony of rounding:
// each intermediate of the residual is a rounded monotone function of I or a
// rounded sum of two of them, except exp, whose bounds are widened by 2^-44
// relative (far above the error of the C library's exp) so that exp need not
// be monotone. The residual's sign of growth is never assumed, so the same
// search serves Jo·S < 0, where the residual is convex in I; near its lowest
// point, where interval bounds are loose, tangent and chord bounds of the
// exact residual, widened by a rounding-error bound, pass over the rest.
// Where exp's margin is too wide for the band, the gap of d = exp(x) − 1
// around 0 (0, or at least 2^-53 in magnitude for any double exp(x)) still
// splits the diode term into pieces bounded one by one, and makes it a
// multiple of a power of two whose multiples, added to t's, cannot come
// near the band unless they cancel exactly.
//
// A stretch is walked rather than halved when it is no longer than a quarter
// of the number of stretches this search has failed to pass over: an
// ordinary search fails about once or twice per halving and halves down to a
// few steps, while where nothing can be passed over the failures pile up and
// the stretches walked grow with them, so that the bound work stays a small
// fraction of the steps walked (a few times the square root of their number).
//
// Cost: each current is evaluated at most once, and beyond the walk's answer
// only the last current and one per halving are, so a search never evaluates
// more than 64 residuals beyond the literal walk's. Usually it takes 10 to 100
// in all; step by step work remains only where the computed residual stays
// within its own rounding error of ±5e-8 over many steps, and it then costs
// about what the literal walk costs.
class TStepSearch {
public:
    // evaluations, when given, counts every residual evaluated.
    TStepSearch(double V, const TCellParameters& p, std::uint64_t* evaluations = nullptr);

    std::optional<double> Solve(double Istart);

private:
    struct TProbe {
        std::uint64_t j;
        double I;
        bool faulted;
        TFaultKind kind;
        TResidualTerms terms;
    };

    // What holds at every current between two probes: the largest magnitude
    // of each intermediate, the largest exp value, and the residual's range.
    struct THull {
        double a, junction, x;
        double e;
        double d, diode, s, t, sum;
        double rLo, rHi;
        double diodeLo, diodeHi; // Jo·S·d [A]
        double tLo, tHi;         // [A]
    };

    TProbe Probe(std::uint64_t j, double I);
    // Raises the probe's fault, or tells whether its current is the answer.
    static bool Settles(const TProbe& probe);
    // True when no current strictly between a and b, nor b, can fault or fall
    // inside the band.
    bool PassesOver(const TProbe& a, const TProbe& b) const;
    // The interval bounds, when they prove that nothing between a and b, nor
    // b, can fault.
    std::optional<THull> Hull(const TProbe& a, const TProbe& b) const;
    // For S·Jo < 0: the exact residual is convex; bounds from the tangents at
    // both ends and the chord, widened by a rounding-error bound.
    bool ConvexPassesOver(const TProbe& a, const TProbe& b, const THull& hull) const;
    // Each piece of the diode term's range, split at its gap around 0,
    // bounds the residual outside the band.
    bool PiecesPassOver(const TProbe& a, const TProbe& b, const THull& hull) const;
    // The diode term and t are multiples of one power of two far above |I|:
    // the residual is then I itself or at least 1 in magnitude.
    bool QuantumPassesOver(const TProbe& a, const TProbe& b, const THull& hull) const;
    // a is evaluated and neither faults nor lies in the band, nor does any
    // current before it. The answer when it lies in (a, b].
    std::optional<double> Search(const TStepWalk& walk, const TProbe& a, const TProbe& b);
    // The literal walk over (a, b], one residual and one addition per step.
    std::optional<double> Walk(const TProbe& a, const TProbe& b);

    double V_;
    TCellParameters p_;
    std::uint64_t* evaluations_;
    std::uint64_t failures_ = 0; // stretches not passed over in this Solve
};
