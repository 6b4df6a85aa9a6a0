#include "cell/Solver.h"

#include "cell/ResidualTerms.h"
#include "cell/StepSearch.h"

double CellResidual(double V, double I, const TCellParameters& p)
{
    return EvaluateResidualTerms(V, I, p).r;
}

std::optional<double> SolveOperatingPoint(double V, double Istart, const TCellParameters& p)
{
    return TStepSearch(V, p).Solve(Istart);
}
