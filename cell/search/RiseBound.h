#pragma once

#include "cell/CellParameters.h"
#include "cell/search/ResidualTerms.h"

// An upper bound on the residual over a stretch of currents from one
// evaluated current, the anchor, at the anchor's voltage or a higher one,
// for cells with S·Jo >= 0, Rs >= 0, Rsh > 0 and n·T > 0 (every valid cell).
// The exact residual f (real arithmetic, the same double constants) obeys
//   f(V', I) − f(V, Ia) = L·Δ − (V' − V)/Rsh − D·(exp(β − K·Δ) − 1)
// with Δ = I − Ia, L = 1 + Rs/Rsh, K = Rs·q/c, β = (V' − V)·q/c, c = n·T·k
// and D = S·Jo·exp(x at V, Ia) >= 0: it rises with I and falls with V. A
// lower bound on exp(β − K·Δ) − 1 and the rounding error of the computed
// residual then bound the computed residual from above. docs/step-search.md
// (§4.5) gives the reasoning.
class TRiseBound {
public:
    // An evaluated current that did not fault, made by Anchor: V [V], I [A],
    // its terms, and what every bound from it uses: the computed residual's
    // largest error there [A], and D's range [A].
    struct TAnchor {
        double V;
        double I;
        TResidualTerms terms;
        double error;
        double Dlo, Dhi;
    };

    explicit TRiseBound(const TCellParameters& p);

    // The anchor at the current I [A] evaluated at V [V] to `terms`.
    TAnchor Anchor(double V, double I, const TResidualTerms& terms) const;

    // Whether the cell is one the bound holds for.
    bool Applies() const { return applies_; }

    // True only when, at V >= anchor.V, no operation of the residual faults
    // and the residual lies below −5e-8 A at every current of [anchor.I, Ib].
    bool Clears(const TAnchor& anchor, double V, double Ib) const;

    // An estimate of the rise in current [A] from the anchor to where the
    // residual at V reaches `edge` [A]: where Clears stops holding. Once
    // the estimate passes the current `beyond` [A], any value past it.
    double Reach(const TAnchor& anchor, double V, double edge, double beyond) const;

private:
    // A bound on |computed residual − f| at every current of a stretch, from
    // the largest magnitudes of its intermediates there; +∞ when none is
    // given (x's error above 2^-20, or a magnitude not finite).
    struct TMagnitudes {
        double a, junction, x, s, t; // of the monotone intermediates
        double eHi;                  // at least every exp there
        double I;                    // largest |I| [A]
    };
    double Error(const TMagnitudes& m) const;
    // Of x at a current, from the magnitudes of Rs·I, V − Rs·I and x.
    double ExponentError(double a, double junction, double x) const;

    TCellParameters p_;
    double JoS_;          // Jo·S [A]
    double linearSlope_;  // 1 + Rs/Rsh [1], for estimates
    double exponentRate_; // Rs·q/c [1/A], for estimates
    double perVolt_;      // q/c [1/V], for estimates
    // Rounded up or down from their exact values.
    double perVoltUp_, perVoltDown_, perOhmUp_, perOhmDown_, linearSlopeUp_, exponentRateUp_;
    bool applies_;
    // Reach's exp((V − Va)·q/c) for the step V − Va it was last asked for: a
    // cache, the same value as computed afresh.
    mutable double growthStep_ = 0, growth_ = 1;
};
