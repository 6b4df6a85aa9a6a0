#pragma once

class TChart;

// The I-V chart as the main window shows it: title, fixed voltage and current
// ranges, axis positions, tick lengths, padded axis titles, fonts and the red
// series. Applied once when the window is built.
void ApplyMainChartDesign(TChart& chart);
