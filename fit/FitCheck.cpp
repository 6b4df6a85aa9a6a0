/*
 * Sets the figures of merit read from the measured points beside those the exact model gives for
 * the fitted cell. A dark curve gets neither calculation, only a reason in every gap.
 */
#include "fit/FitCheck.h"

#include <cmath>
#include <cstddef>

#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "fit/PointFigures.h"

namespace {

// The exact model's figures of the fitted cell, in kCheckedFigures order.
TCheckedColumn FiguresOfModel(const TCellParameters& cell, int cells)
{
    TCheckedColumn column;
    // Outside its range the exact model answers NaN everywhere.
    if (std::isnan(ExactCurrent(cell, 0, cells))) {
        column.gaps.fill(TFigureGap::ModelCannotEvaluate);
        return column;
    }
    const TKeyPoints points = ExactKeyPoints(cell, cells);
    column.values = {points.Voc, points.Isc, points.Pmax, points.FF};
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        if (!column.values[i]) {
            // FF needs the other three, so without Voc, say, Voc's gap is ModelHasNone and FF's is
            // MissingFactor.
            column.gaps[i] = kCheckedFigures[i] == TFigure::FF && !(points.Voc && points.Isc && points.Pmax)
                                 ? TFigureGap::MissingFactor
                                 : TFigureGap::ModelHasNone;
        }
    }
    return column;
}

} // namespace

TFitCheck CheckFit(const TFitResult& result)
{
    TFitCheck check;
    // Returning here leaves all values empty, so filling both gap arrays keeps the rule that a gap
    // stands exactly where a value does not.
    if (EstimateOf(result, TFitted::Jph).fixed) {
        check.darkCurve = true;
        check.data.gaps.fill(TFigureGap::NoGeneratingPoint);
        check.fit.gaps.fill(TFigureGap::NoGeneratingPoint);
        return check;
    }
    check.data = FiguresOfPoints(result.points);
    check.fit = FiguresOfModel(result.parameters, result.cells);
    return check;
}
