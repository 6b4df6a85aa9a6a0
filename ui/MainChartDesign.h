#pragma once

class TChart;

// The I-V chart as the main window shows it: title, fixed voltage and current
// ranges, axis positions, tick lengths, padded axis titles, fonts and the red
// series. Applied once when the window is built.
void ApplyMainChartDesign(TChart& chart);

// Only the design's axis ranges: -0.2 ... 1.6 V and -0.01 ... 0.005 A.
void ApplyMainChartRanges(TChart& chart);
