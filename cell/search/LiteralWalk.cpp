#include "cell/search/LiteralWalk.h"

#include <cmath>

#include "cell/Solver.h"
#include "cell/search/SolverConstants.h"

std::optional<double> SolveOperatingPointLiteral(double V, double Istart, const TCellParameters& p,
                                                 std::uint64_t* evaluations)
{
    double I = Istart;
    while (I < solver::kUpperBound) {
        const double r = CellResidual(V, I, p);
        if (evaluations) ++*evaluations;
        if (!(std::fabs(r) > solver::kTolerance)) return I;
        const double next = I + solver::kCurrentStep;
        // Beyond about 2^27 A the step is below half an ulp and the walk would
        // never move again.
        if (next == I) return std::nullopt;
        I = next;
    }
    return std::nullopt;
}
