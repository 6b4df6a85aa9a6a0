#pragma once

#include <span>

#include "cell/CellParameters.h"

class TChart;

// Curves of real devices, from microamperes to 10 A, as a measured file
// would bring them into the window; the label tests frame them and
// tools/render-chart.sh draws them by name.
struct TExampleCurve {
    const char* name;
    TCellParameters cell;
    int cells;       // in series
    double from, to; // the measured voltages [V], module's
};

std::span<const TExampleCurve> ExampleCurves();

// The curve as a measured curve's markers, 200 points evenly from `from` to
// `to` on the exact model, then 全体を表示 over them.
void FrameExampleCurve(TChart& chart, const TExampleCurve& curve);
