#include "cell/Sweep.h"

#include <cmath>
#include <optional>

#include "cell/CheckedMath.h"
#include "cell/WorkLimit.h"
#include "cell/search/LimitedSweep.h"
#include "cell/search/StepSearch.h"

namespace {

constexpr double kFirstVoltage = -0.2;   // [V]
constexpr double kVoltageStep = 0.01;    // [V], accumulated, never multiplied
constexpr double kEndVoltage = 1.6;      // [V], exclusive
constexpr double kStartOffset = 0.0001;  // [A] below −S·Jph for the first search
constexpr double kPin = 0.1;             // incident power density [W/cm^2]
constexpr double kProgressScale = 1000;  // progress units per volt

struct TPoint {
    double V;
    double I;
};

} // namespace

void RunSweep(const TCellParameters& p, TSweepListener& listener)
{
    RunSweepWithin(p, listener, kWorkLimit);
}

void RunSweepWithin(const TCellParameters& p, TSweepListener& listener, std::uint64_t limit)
{
    using namespace checked;

    double Pmax = 0;
    bool vocPending = true;
    bool iscPending = true;
    std::optional<TPoint> openPlus, openMinus;   // P+ first I > 0, P− latest I < 0
    std::optional<TPoint> shortPlus, shortMinus; // Q+ first V > 0, Q− latest V < 0
    std::optional<double> Pc;

    // Each search starts from the last solution, or from −(S·Jph + 0.0001)
    // before the first; the search keeps that start itself, and the walk of
    // currents it builds once serves every voltage.
    TStepSearch search(p, -Add(Mul(p.Jph, p.S), kStartOffset), limit);
    double V = kFirstVoltage;
    while (V < kEndVoltage) {
        listener.OnProgress(static_cast<int>(Mul(Add(V, -kFirstVoltage), kProgressScale)));

        if (const std::optional<double> solved = search.Solve(V)) {
            const double I = *solved;
            listener.OnPoint(V, I);

            if (I > 0 && vocPending) {
                openPlus = TPoint{V, I};
                vocPending = false;
                listener.OnVoc(V);
            }
            if (I < 0) openMinus = TPoint{V, I};
            if (openPlus && openMinus) {
                listener.OnRoc(Div(Sub(openPlus->V, openMinus->V), Sub(openPlus->I, openMinus->I)));
            }

            if (V > 0 && iscPending) {
                shortPlus = TPoint{V, I};
                iscPending = false;
                listener.OnIsc(-I);
            }
            if (V < 0) shortMinus = TPoint{V, I};
            if (shortPlus && shortMinus) {
                const double dI = Sub(shortPlus->I, shortMinus->I);
                if (dI != 0) listener.OnRsc(Div(Sub(shortPlus->V, shortMinus->V), dI));
            }

            if (I < 0) Pc = std::fabs(Mul(I, V));
            if (Pc && !(Pmax >= *Pc)) Pmax = *Pc;
            listener.OnPmax(Pmax);
            listener.OnEfficiency(Div(Mul(Pmax, 100.0), Mul(kPin, p.S)));
        }

        V = Add(V, kVoltageStep);
    }

    // FF is undefined without both P+ and Q+; it is then not reported.
    if (openPlus && shortPlus) {
        listener.OnFillFactor(Div(Pmax, std::fabs(Mul(openPlus->V, shortPlus->I))));
    }
}
