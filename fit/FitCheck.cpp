#include "fit/FitCheck.h"

#include <cmath>

#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/WorkLimit.h"

namespace {

enum TSlot { kVoc, kIsc, kPmax, kFF };

} // namespace

TCheckedValues FiguresOfPoints(std::span<const TCurvePoint> points)
{
    TCheckedValues values;
    std::optional<double> Iisc;
    double Pmax = 0;
    for (const TCurvePoint& p : points) {
        if (p.I > 0 && !values[kVoc]) values[kVoc] = p.V;
        if (p.V > 0 && !Iisc) Iisc = p.I;
        if (p.I < 0) Pmax = std::max(Pmax, std::fabs(p.I * p.V));
    }
    if (Iisc) values[kIsc] = -*Iisc;
    values[kPmax] = Pmax;
    if (values[kVoc] && Iisc) values[kFF] = Pmax / std::fabs(*values[kVoc] * *Iisc);
    return values;
}

TFitCheck CheckFit(const TFitResult& result)
{
    TFitCheck check;
    check.data = FiguresOfPoints(result.points);
    TCellParameters cell = result.parameters;
    if (const std::optional<double> end = NearestIdealityEnd(EstimateOf(result, TFitted::n))) cell.n = *end;
    if (const std::optional<std::string> refusal = ValidateParameters(cell)) {
        check.sweepProblem = "the window refuses the fitted cell: " + *refusal;
        return check;
    }
    TSweepRecord record;
    try {
        RunSweep(cell, record);
    } catch (const EFloatingPointFault& fault) {
        check.sweepProblem = std::string("the sweep of the fitted cell stopped: ") + fault.what();
        return check;
    } catch (const EWorkLimitExceeded& limit) {
        check.sweepProblem = std::string("the sweep of the fitted cell stopped: ") + limit.what();
        return check;
    }
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) check.fit[i] = record.Figure(kCheckedFigures[i]);
    return check;
}
