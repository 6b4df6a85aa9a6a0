/*
 * Derives the figures of merit from the few points that bracket open and short circuit. AddPoint
 * needs rising voltages, so that first and latest mean nearest to each crossing. Finish then
 * combines what AddPoint kept.
 */
#include "cell/FigureRules.h"

#include <cmath>

#include "cell/CheckedMath.h"

namespace {

constexpr double kPin = 0.1; // incident power density [W/cm^2]

} // namespace

TFigureRules::TFigureRules(double S) : S_(S) {}

void TFigureRules::AddPoint(double V, double I, TSweepListener& listener)
{
    using namespace checked;

    if (I > 0 && vocPending_) {
        openPlus_ = TPoint{V, I};
        vocPending_ = false;
        listener.OnVoc(V);
    }
    if (I < 0) openMinus_ = TPoint{V, I};
    if (openPlus_ && openMinus_) {
        // The two currents have opposite signs, so their difference is never 0.
        listener.OnRoc(Div(Sub(openPlus_->V, openMinus_->V), Sub(openPlus_->I, openMinus_->I)));
    }

    if (V > 0 && iscPending_) {
        shortPlus_ = TPoint{V, I};
        iscPending_ = false;
        listener.OnIsc(-I);
    }
    if (V < 0) shortMinus_ = TPoint{V, I};
    // V = 0 belongs to neither side: (-0.01, -0.0101) and (0.01, -0.0099) give 0.02/0.0002 = 100
    // Ω.
    if (shortPlus_ && shortMinus_) {
        const double dI = Sub(shortPlus_->I, shortMinus_->I);
        if (dI != 0) listener.OnRsc(Div(Sub(shortPlus_->V, shortMinus_->V), dI));
    }

    if (I < 0) Pc_ = std::fabs(Mul(I, V));
    // The negated >= lets a NaN on either side replace Pmax_ too.
    if (Pc_ && !(Pmax_ >= *Pc_)) Pmax_ = *Pc_;
    listener.OnPmax(Pmax_);
    listener.OnEfficiency(Div(Mul(Pmax_, 100.0), Mul(kPin, S_)));
}

void TFigureRules::Finish(TSweepListener& listener)
{
    using namespace checked;

    // FF is undefined without both P+ and Q+; it is then not reported.
    if (openPlus_ && shortPlus_) {
        listener.OnFillFactor(Div(Pmax_, std::fabs(Mul(openPlus_->V, shortPlus_->I))));
    }
}
