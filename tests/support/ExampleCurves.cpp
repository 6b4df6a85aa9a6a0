#include "tests/support/ExampleCurves.h"

#include <array>
#include <vector>

#include "cell/exact/ExactCell.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

// Parameters: S [cm^2], Jo [A/cm^2], Jph [A/cm^2], Rs [Ω], Rsh [Ω], n, T [K].
constexpr std::array<TExampleCurve, 6> kCurves = {{
    {"Opv20uA", {1, 1e-12, 2e-5, 200, 2e5, 1.8, 300}, 1, -0.2, 0.85},
    {"Cell19mA", {1, 1e-12, 0.019, 2, 5000, 1.3, 300}, 1, -0.1, 0.8},
    {"Cell076A", {25, 1e-8, 0.0304, 0.036, 54, 1.48, 306}, 1, -0.21, 0.6},
    {"Wafer10A", {244, 2e-13, 0.041, 0.002, 100, 1.05, 298}, 1, 0, 0.72},
    // 36 cells to about 22 V at open circuit and 1 A at short circuit
    {"Module36Cells22V1A", {30, 9e-11, 0.0333, 0.01, 50, 1.2, 300}, 36, 0, 22.8},
    {"DarkCurve", {1, 1e-11, 0, 0.5, 2000, 1.5, 300}, 1, -0.5, 0.8},
}};

constexpr int kPoints = 200;

} // namespace

std::span<const TExampleCurve> ExampleCurves() { return kCurves; }

void FrameExampleCurve(TChart& chart, const TExampleCurve& curve)
{
    std::vector<double> V(kPoints), I(kPoints);
    for (int i = 0; i < kPoints; ++i) V[i] = curve.from + (curve.to - curve.from) * i / (kPoints - 1);
    ExactCurve(curve.cell, curve.cells, V, I);
    TPointSeries& points = *chart.AddPointSeries();
    for (int i = 0; i < kPoints; ++i) points.AddXY(V[i], I[i]);
    ShowAllData(chart);
}
