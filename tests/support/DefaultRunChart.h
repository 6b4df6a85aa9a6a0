#pragma once

class TChart;
class TFastLineSeries;

// Fills the series with the sweep of the default cell parameters (99 points).
void AddDefaultCurve(TFastLineSeries& series);

// The chart as the main window shows it after a Run with the default inputs:
// 400 × 321 pixels, the design's settings and the default curve.
void MakeDefaultRunChart(TChart& chart);
