#pragma once

#include <optional>

#include "cell/Sweep.h"

// The sweep's rules for the figures of merit, applied to solved points in
// rising voltage, reported to a listener as soon as each is known:
//  - Voc: the voltage of the first point with I > 0 (P+), once; Roc the chord
//    from the latest point with I < 0 (P−) to P+, at every point once both exist;
//  - Isc: the negated current of the first point with V > 0 (Q+), once; Rsc
//    the chord from the latest point with V < 0 (Q−) to Q+, unless their
//    currents are equal;
//  - Pmax: the largest |I·V| over points with I < 0 so far (0 before any),
//    and u = Pmax·100/(0.1 W/cm² · S) in per cent, at every point;
//  - FF = Pmax/|Voc·I(Q+)| at the end, when both P+ and Q+ exist.
// Checked arithmetic: an invalid operation, a division by zero or an
// overflow throws EFloatingPointFault, after what was reported before it.
class TFigureRules {
public:
    explicit TFigureRules(double S); // cell area [cm^2], for u

    void AddPoint(double V, double I, TSweepListener& listener);
    // After the last point.
    void Finish(TSweepListener& listener);

private:
    struct TPoint {
        double V;
        double I;
    };

    double S_;
    double Pmax_ = 0;
    bool vocPending_ = true;
    bool iscPending_ = true;
    std::optional<TPoint> openPlus_, openMinus_;   // P+ first I > 0, P− latest I < 0
    std::optional<TPoint> shortPlus_, shortMinus_; // Q+ first V > 0, Q− latest V < 0
    std::optional<double> Pc_;
};
