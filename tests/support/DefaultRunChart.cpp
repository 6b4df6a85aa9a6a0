/*
 * Runs the real sweep for the default cell and forwards each solved point straight into a chart
 * series, so the curve comes from the solver, not from stored numbers.
 */
#include "tests/support/DefaultRunChart.h"

#include "cell/Sweep.h"
#include "tests/support/ReferenceCells.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

// Takes only the points; the figures are not the chart's business.
class TPointListener : public TSweepListener {
public:
    explicit TPointListener(TFastLineSeries& series) : series_(series) {}

    void OnPoint(double V, double I) override { series_.AddXY(V, I); }

private:
    // Borrowed, so the series must outlive the listener, which here lasts for one RunSweep call.
    TFastLineSeries& series_;
};

} // namespace

void AddDefaultCurve(TFastLineSeries& series)
{
    TPointListener listener(series);
    RunSweep(kDefaultCell, listener);
}

void MakeDefaultRunChart(TChart& chart)
{
    chart.resize(400, 321);
    ApplyMainChartDesign(chart);
    AddDefaultCurve(*chart.Series());
}
