#pragma once

#include <vector>

#include "ui/chart/ChartGeometry.h"

class TChart;

// The I-V chart as the main window shows it: title, fixed voltage and current
// ranges, axis positions, tick lengths, padded axis titles, fonts and the red
// series. Applied once when the window is built; from then on the axes follow
// the view (FollowMainChartView).
void ApplyMainChartDesign(TChart& chart);

// Only the design's axis ranges: -0.2 ... 1.6 V and -0.01 ... 0.005 A.
void ApplyMainChartRanges(TChart& chart);

// Whether the chart shows exactly the design's ranges.
bool ShowsMainChartDesignView(const TChart& chart);

// Places the axes for the view shown. In the designed view, as designed: at
// 66 % and 17 % of the plot, voltage labels at least 0.1 V apart, at most
// three decimals. In any other view (a zoom, a pan, 全体を表示), where they
// can be read: crossing at zero, or along the edge nearest to it, with the
// finest label steps that fit and as many decimals as the steps need, and
// labels and titles, the right axis's too, placed to read
// (TLabelPlacement::Readable).
void FollowMainChartView(TChart& chart);

// 全体を表示: both axes fitted to every point of every series (the Run's curve
// and a measured curve's markers), with 5 % of the span free on every side;
// on a logarithmic current axis, the whole decades around the magnitudes
// and 5 % of their span in decades beyond them.
// Nothing changes while the chart holds no finite point (no point off zero
// on a logarithmic axis).
void ShowAllData(TChart& chart);

// A curve just brought in stays in sight: when one of `points` lies outside
// the view, 全体を表示 (ShowAllData); otherwise the view stays as it is.
void RevealPoints(TChart& chart, const std::vector<TValuePoint>& points);
