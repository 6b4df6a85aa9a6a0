/*
 * Fills a chart with a real curve: the chart is sized and designed first, then RunSweep solves the
 * default cell and a listener appends each reported point to the chart's series.
 */
#include "tests/chart/ChartDesign.h"

#include "cell/Sweep.h"
#include "ui/Chart.h"
#include "ui/MainChartDesign.h"

namespace {

// Takes only the points; the figures are not the chart's business.
class TPointListener : public TSweepListener {
public:
    explicit TPointListener(TFastLineSeries& series) : series_(series) {}

    void OnProgress(int) override {}
    void OnPoint(double V, double I) override { series_.AddXY(V, I); }
    void OnVoc(double) override {}
    void OnRoc(double) override {}
    void OnIsc(double) override {}
    void OnRsc(double) override {}
    void OnPmax(double) override {}
    void OnEfficiency(double) override {}
    void OnFillFactor(double) override {}

private:
    // Held by reference, so the series must outlive the listener.
    TFastLineSeries& series_;
};

} // namespace

void AddDefaultCurve(TFastLineSeries& series)
{
    TPointListener listener(series);
    // Fields run S, Jo, Jph, Rs, Rsh, n, T, so the photocurrent is 0.5 * 0.01 = 0.005 A.
    RunSweep({0.5, 1e-13, 0.01, 10, 50000, 1, 300}, listener);
}

void MakeDefaultRunChart(TChart& chart)
{
    chart.resize(400, 321);
    ApplyMainChartDesign(chart);
    AddDefaultCurve(*chart.Series());
}
