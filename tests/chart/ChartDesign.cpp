#include "tests/chart/ChartDesign.h"

#include <QColor>

#include "cell/Sweep.h"
#include "ui/Chart.h"
#include "ui/SpecFonts.h"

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
    TFastLineSeries& series_;
};

} // namespace

void ApplyDesignSettings(TChart& chart)
{
    const QFont mincho = specfonts::Font(specfonts::kMincho, 12);
    chart.SetTitle(QStringLiteral("Lumettaのグラフ"));
    chart.SetTitleFont(mincho);

    TChartAxis& bottom = chart.BottomAxis();
    bottom.SetMinMax(-0.2, 1.6);
    bottom.SetIncrement(0.1);
    bottom.SetPositionPercent(66);
    bottom.SetTitle(QString(67, u' ') + QStringLiteral("電圧 [V]"));
    bottom.SetLabelFont(mincho);
    bottom.SetTitleFont(mincho);

    TChartAxis& left = chart.LeftAxis();
    left.SetMinMax(-0.01, 0.005);
    left.SetIncrement(0);
    left.SetPositionPercent(17);
    left.SetTickLength(5);
    left.SetTitle(QString(34, u' ') + QStringLiteral("電流　[A]"));
    left.SetLabelFont(mincho);
    left.SetTitleFont(mincho);

    chart.Series()->SetColor(Qt::red);
}

void AddDefaultCurve(TFastLineSeries& series)
{
    TPointListener listener(series);
    RunSweep({0.5, 1e-13, 0.01, 10, 50000, 1, 300}, listener);
}

void MakeDefaultRunChart(TChart& chart)
{
    chart.resize(400, 321);
    ApplyDesignSettings(chart);
    AddDefaultCurve(*chart.Series());
}
