#pragma once

#include <optional>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/exact/KeyPoints.h"
#include "ui/chart/ChartGeometry.h"

class TChart;
class TFastLineSeries;

// The voltages the fitted curve is drawn at: `count` (>= 2) evenly spaced
// from the lower of the measured points' lowest voltage and 0 V to the higher
// of their highest voltage and the model's Voc, both ends included, so that
// the curve reaches short and open circuit where the points stop short of
// them. Voltages are the module's for `cells` in series. Without a Voc (a
// dark curve, or none within a double) the points' range and 0 V decide; a
// Voc more than the points' span beyond their highest voltage (a model far
// from its data) is not reached, so that the view stays on the points.
std::vector<double> FittedCurveVoltages(const TCellParameters& cell, int cells, double lowestV, double highestV,
                                        int count);

// The points of the fitted model's exact curve (cell/exact) at those
// voltages, in the window's convention (current into the cell), at the
// module's scale.
std::vector<TValuePoint> FittedCurvePoints(const TCellParameters& cell, int cells, double lowestV, double highestV);

// The fitted model drawn over the measured points: フィット曲線, a line series
// of its own on the chart, dark green and dashed 2 px wide, apart from the red
// Run and the blue markers at a glance and in a grey print alike.
class TFittedCurve {
public:
    // Adds the line series to `chart`, which must outlive this object.
    explicit TFittedCurve(TChart& chart);

    // Draws the curve of `cell` (one cell's parameters) for `cells` in
    // series over the measured voltages lowestV ... highestV, in place of
    // the one shown.
    void Show(const TCellParameters& cell, int cells, double lowestV, double highestV);
    void Clear();

    bool Shown() const;
    const TFastLineSeries& Line() const { return *line_; }
    // The exact key points of the curve shown (the module's), for its marks.
    std::optional<TKeyPoints> KeyPoints() const;

private:
    TFastLineSeries* line_;
    TCellParameters cell_{};
    int cells_ = 1;
};
