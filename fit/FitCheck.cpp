#include "fit/FitCheck.h"

#include "cell/CellRun.h"
#include "cell/FigureRules.h"
#include "cell/FloatingPointFault.h"
#include "cell/SweepRecord.h"
#include "fit/VoltageGroups.h"

TCheckedValues FiguresOfPoints(const TCurvePoints& points)
{
    // The area only scales u, which is not compared.
    constexpr double kAnyArea = 1;
    TSweepRecord record;
    TFigureRules rules(kAnyArea);
    try {
        ForEachVoltage(points, [&](double V, double mean, std::size_t) { rules.AddPoint(V, mean, record); });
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
    if (EstimateOf(result, TFitted::Jph).fixed) {
        check.darkCurve = true;
        return check;
    }
    check.data = FiguresOfPoints(result.points);
    TCellParameters cell = result.parameters;
    if (const std::optional<double> end = NearestIdealityEnd(EstimateOf(result, TFitted::n))) cell.n = *end;
    TSweepRecord record;
    if (std::optional<TCellFailure> failure = RunCell(cell, record)) {
        check.sweepFailure = std::move(failure);
        return check;
    }
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        std::optional<double> figure = record.Figure(kCheckedFigures[i]);
        const bool voltageTimesCurrent = kCheckedFigures[i] == TFigure::Voc || kCheckedFigures[i] == TFigure::Pmax;
        if (figure && voltageTimesCurrent) *figure *= result.cells;
        check.fit[i] = figure;
    }
    return check;
}
