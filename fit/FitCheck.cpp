#include "fit/FitCheck.h"

#include "cell/CellRun.h"
#include "cell/FigureRules.h"
#include "cell/FloatingPointFault.h"
#include "cell/SweepRecord.h"

TCheckedValues FiguresOfPoints(std::span<const TCurvePoint> points)
{
    // The area only scales u, which is not compared.
    constexpr double kAnyArea = 1;
    TSweepRecord record;
    TFigureRules rules(kAnyArea);
    try {
        for (const TCurvePoint& p : points) rules.AddPoint(p.V, p.I, record);
        rules.Finish(record);
    } catch (const EFloatingPointFault&) {
        // Data far beyond any cell's range: the figures found before stand.
    }
    TCheckedValues values;
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) values[i] = record.Figure(kCheckedFigures[i]);
    return values;
}

TFitCheck CheckFit(const TFitResult& result)
{
    TFitCheck check;
    check.data = FiguresOfPoints(result.points);
    TCellParameters cell = result.parameters;
    if (const std::optional<double> end = NearestIdealityEnd(EstimateOf(result, TFitted::n))) cell.n = *end;
    TSweepRecord record;
    if (const std::optional<TCellFailure> failure = RunCell(cell, record)) {
        check.sweepProblem = (failure->kind == TCellFailureKind::Invalid ? "the window refuses the fitted cell: "
                                                                         : "the sweep of the fitted cell stopped: ") +
                             failure->message;
        return check;
    }
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) check.fit[i] = record.Figure(kCheckedFigures[i]);
    return check;
}
