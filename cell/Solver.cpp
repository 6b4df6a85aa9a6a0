/*
 * Wraps the residual terms and the step search for single queries.
 */
#include "cell/Solver.h"

#include "cell/search/ResidualTerms.h"
#include "cell/search/StepSearch.h"

double CellResidual(double V, double I, const TCellParameters& p) { return EvaluateResidualTerms(V, I, p).r; }

std::optional<double> SolveOperatingPoint(double V, double Istart, const TCellParameters& p)
{
    // A fresh search per call, so no earlier solution replaces Istart.
    return TStepSearch(p, Istart).Solve(V);
}
