#pragma once

#include <cstdint>
#include <optional>

#include "cell/CellParameters.h"
#include "cell/FloatingPointFault.h"
#include "cell/WorkLimit.h"
#include "cell/search/ResidualTerms.h"
#include "cell/search/RiseBound.h"
#include "cell/search/StepWalk.h"

// The fixed-step search's answers without walking every step: at every
// voltage the same double, the same no-solution and the same
// EFloatingPointFault, raised for the same step, as SolveOperatingPointLiteral
// from the same start. docs/step-search.md gives the reasoning.
//
// One object serves the searches of one Run: the walk of currents is built
// once, from the first start, and each search starts where the last one
// found its answer, which lies on that walk. Where the rise bound applies
// (cell/search/RiseBound.h: every valid cell), the search first steps
// forward from its anchor, the latest evaluation of the start's current, at
// this voltage or the one before: the bound shows every current up to the
// step's target clear, and the target is evaluated next. Otherwise, or when
// that proof fails, a stretch of the walk between two evaluated currents is
// passed over when a proof shows that no current in it faults or lands in
// the band; otherwise it is split in two, left part first, and short
// stretches are walked step by step. The first in-band or faulting current
// found in that order is the walk's.
//
// Cost: each current is evaluated at most once, and beyond the literal walk's
// last current at most 64 are. Ordinary cells take none or one per voltage.
// Every evaluation counts towards `limit`; the one that would exceed it
// throws EWorkLimitExceeded instead.
class TStepSearch {
public:
    // Istart [A]: the first search's start, which the literal walk takes as
    // given (any double).
    TStepSearch(const TCellParameters& p, double Istart, std::uint64_t limit = kWorkLimit);

    // The literal walk's answer at V [V] from the latest answer, or from
    // Istart before the first.
    std::optional<double> Solve(double V);

    // Residuals evaluated so far.
    std::uint64_t Evaluations() const { return evaluations_; }

private:
    struct TProbe {
        std::uint64_t j; // index on the walk
        double I;        // [A]
        bool faulted;
        TFaultKind kind;
        TResidualTerms terms;
    };

    // What holds at every current of a stretch (a, b], ends included: the
    // largest magnitude of each intermediate and the ranges of the diode
    // term, of t and of the residual. Each range comes from the ends alone.
    struct TStretchBounds {
        double aMax, junctionMax, xMax;
        double eMax;
        double dMax, diodeMax, sMax, tMax, sumMax;
        double diodeLo, diodeHi; // Jo·S·d [A]
        double tLo, tHi;         // s − Jph·S [A]
        double rLo, rHi;         // residual [A]
    };

    TProbe Probe(std::uint64_t j);
    // Counts one evaluation, or throws when the limit is reached.
    void Count();
    // Raises the probe's fault, or tells whether its current is the answer.
    static bool Settles(const TProbe& probe);

    // How a step forward from an anchor ended: the stretch from the anchor to
    // the walk's end cleared, the currents up to the target cleared and the
    // target evaluated, or nothing shown.
    enum class TStep { ClearToEnd, Probed, Stuck };

    // The answer's index, or nothing, from an evaluated current a at V_:
    // a itself, or one after it. a ends as the latest evaluation.
    std::optional<std::uint64_t> SearchFrom(TProbe& a);
    // One step forward from the anchor, whose current is the walk's j-th.
    TStep StepFrom(const TRiseBound::TAnchor& anchor, std::uint64_t j, TProbe& probed);
    // Ends a search: keeps the start and the anchor for the next one.
    std::optional<double> Finish(std::optional<std::uint64_t> found, const TProbe& latest);
    // a is evaluated and neither faults nor lies in the band, nor does any
    // current before it. The answer's index when it lies in (a, b].
    std::optional<std::uint64_t> Search(const TProbe& a, const TProbe& b);
    // Where a stretch that cannot be passed over is split: strictly inside
    // it, and no later than its middle.
    std::uint64_t Split(const TProbe& a, const TProbe& b);
    // The literal walk over (a, b], one residual and one addition per step.
    std::optional<std::uint64_t> Walk(const TProbe& a, const TProbe& b);

    // The obligation of every proof below: true only when no current in
    // (a, b] faults or lands in the band.
    bool PassesOver(const TProbe& a, const TProbe& b) const;
    // The interval bounds; nothing when they cannot show that no current in
    // (a, b] faults.
    std::optional<TStretchBounds> Bounds(const TProbe& a, const TProbe& b) const;
    // The diode term's range split at its gap around 0.
    bool PiecesPassOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const;
    // The diode term and t are multiples of one power of two far above |I|.
    bool QuantumPassesOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const;
    // For S·Jo < 0: the exact residual is convex; tangents and chord.
    bool ConvexPassesOver(const TProbe& a, const TProbe& b, const TStretchBounds& bounds) const;
    TCellParameters p_;
    double JoS_;         // Jo·S [A], unchecked: only for bounds
    double diodeGap_;    // |Jo·S|·2^-53 [A]: the smallest non-zero |diode term|
    double linearSlope_; // 1 + Rs/Rsh: the residual's slope without the diode [1]
    double diodeSlope_;  // Jo·S·Rs·q/(n·T·k): the diode's slope over exp(x) [1]
    TRiseBound rise_;
    std::optional<TStepWalk> walk_; // none when Istart is not below the bound
    double lastI_ = 0;              // the walk's last current [A]
    std::uint64_t start_ = 0;       // walk index of the next search's start
    // The latest evaluation of the start's current, at this or an earlier
    // voltage, when the rise bound applies and it did not fault.
    std::optional<TRiseBound::TAnchor> anchor_;
    bool clearedToEnd_ = false; // the last search cleared the walk from anchor_
    std::uint64_t limit_;
    std::uint64_t evaluations_ = 0;

    double V_ = 0;               // of the search under way [V]
    std::uint64_t failures_ = 0; // stretches not passed over in this search
    int newtonSplits_ = 0;       // splits this search placed by a Newton step
};
