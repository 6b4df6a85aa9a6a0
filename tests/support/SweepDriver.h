#pragma once

// The solver's part of a sweep, as RunSweep drives it: the voltages from
// −0.2 V in 0.01 V steps while below 1.6 V, each search starting from the
// last solution, the first from −(Jph·S + 0.0001).

#include <cstdint>
#include <optional>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/search/StepSearch.h"

struct TSweepStep {
    double V;
    double Istart;
    std::optional<double> I;
};

inline double FirstStart(const TCellParameters& p) { return -(p.Jph * p.S + 0.0001); }

template <class Solve>
std::vector<TSweepStep> SweepWith(const TCellParameters& p, Solve&& solve)
{
    std::vector<TSweepStep> steps;
    double start = FirstStart(p);
    for (double V = -0.2; V < 1.6; V += 0.01) {
        const std::optional<double> I = solve(V, start);
        steps.push_back({V, start, I});
        if (I) start = *I;
    }
    return steps;
}

// The sweep's searches as RunSweep makes them, one TStepSearch for all
// voltages; its evaluations are added to `evaluations`.
inline std::vector<TSweepStep> SearchSweep(const TCellParameters& p, std::uint64_t& evaluations,
                                           std::uint64_t limit = kWorkLimit)
{
    TStepSearch search(p, FirstStart(p), limit);
    const std::vector<TSweepStep> steps = SweepWith(p, [&](double V, double) { return search.Solve(V); });
    evaluations += search.Evaluations();
    return steps;
}

// One search at V from Istart; its evaluations are added to `evaluations`.
inline std::optional<double> CountedSearch(double V, double Istart, const TCellParameters& p,
                                           std::uint64_t& evaluations)
{
    TStepSearch search(p, Istart);
    const std::optional<double> I = search.Solve(V);
    evaluations += search.Evaluations();
    return I;
}
