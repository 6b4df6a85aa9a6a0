#include "ui/MainChartDesign.h"

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/chart/Chart.h"
#include "ui/DesignFonts.h"

void ApplyMainChartDesign(TChart& chart)
{
    const QFont mincho = designfonts::Font(designfonts::kMincho, 12);
    chart.SetTitle(QStringLiteral("Lumettaのグラフ"));
    chart.SetTitleFont(mincho);

    // Voltage [V]: labelled every 0.1 V where the labels fit; the axis sits at
    // 66 % of the plot height, i.e. at −0.0001 A.
    TChartAxis& bottom = chart.BottomAxis();
    bottom.SetIncrement(0.1);
    bottom.SetPositionPercent(66);
    bottom.SetTitle(QString(67, u' ') + QStringLiteral("電圧 [V]"));
    bottom.SetLabelFont(mincho);
    bottom.SetTitleFont(mincho);

    // Current [A]: the smallest label step that fits; the axis sits at 17 % of
    // the plot width, i.e. at 0.106 V.
    TChartAxis& left = chart.LeftAxis();
    left.SetIncrement(0);
    left.SetPositionPercent(17);
    left.SetTickLength(5);
    left.SetTitle(QString(34, u' ') + QStringLiteral("電流\u3000[A]"));
    left.SetLabelFont(mincho);
    left.SetTitleFont(mincho);

    ApplyMainChartRanges(chart);
    chart.Series()->SetColor(Qt::red);
}

void ApplyMainChartRanges(TChart& chart)
{
    chart.BottomAxis().SetMinMax(-0.2, 1.6);
    chart.LeftAxis().SetMinMax(-0.01, 0.005);
}
