#pragma once

// The solver's part of a sweep, as RunSweep drives it: the voltages from
// −0.2 V in 0.01 V steps while below 1.6 V, each search starting from the
// last solution, the first from −(Jph·S + 0.0001).

#include <optional>
#include <vector>

#include "cell/CellParameters.h"

struct TSweepStep {
    double V;
    double Istart;
    std::optional<double> I;
};

template <class Solve>
std::vector<TSweepStep> SweepWith(const TCellParameters& p, Solve&& solve)
{
    std::vector<TSweepStep> steps;
    double start = -(p.Jph * p.S + 0.0001);
    for (double V = -0.2; V < 1.6; V += 0.01) {
        const std::optional<double> I = solve(V, start);
        steps.push_back({V, start, I});
        if (I) start = *I;
    }
    return steps;
}
