#include "cell/Sweep.h"

#include <optional>

#include "cell/CheckedMath.h"
#include "cell/FigureRules.h"
#include "cell/WorkLimit.h"
#include "cell/search/StepSearch.h"

namespace {

constexpr double kFirstVoltage = -0.2;  // [V]
constexpr double kVoltageStep = 0.01;   // [V], accumulated, never multiplied
constexpr double kEndVoltage = 1.6;     // [V], exclusive
constexpr double kStartOffset = 0.0001; // [A] below −S·Jph for the first search
constexpr double kProgressScale = 1000; // progress units per volt

} // namespace

void RunSweep(const TCellParameters& p, TSweepListener& listener) { RunSweepWithin(p, listener, kWorkLimit); }

void RunSweepWithin(const TCellParameters& p, TSweepListener& listener, std::uint64_t limit)
{
    using namespace checked;

    TFigureRules figures(p.S);
    // Each search starts from the last solution, or from −(S·Jph + 0.0001)
    // before the first; the search keeps that start itself, and the walk of
    // currents it builds once serves every voltage.
    TStepSearch search(p, -Add(Mul(p.Jph, p.S), kStartOffset), limit);
    double V = kFirstVoltage;
    while (V < kEndVoltage) {
        listener.OnProgress(static_cast<int>(Mul(Add(V, -kFirstVoltage), kProgressScale)));

        if (const std::optional<double> solved = search.Solve(V)) {
            listener.OnPoint(V, *solved);
            figures.AddPoint(V, *solved, listener);
        }

        V = Add(V, kVoltageStep);
    }
    figures.Finish(listener);
}

std::vector<double> SweepVoltages()
{
    std::vector<double> voltages;
    for (double V = kFirstVoltage; V < kEndVoltage; V = checked::Add(V, kVoltageStep)) voltages.push_back(V);
    return voltages;
}
