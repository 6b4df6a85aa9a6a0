#include "ui/mainchart/MainChartDesign.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <cmath>
#include <optional>

#include "ui/chart/Chart.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/mainchart/AxisRanges.h"

namespace {

constexpr double kVoltageMin = -0.2, kVoltageMax = 1.6;    // V
constexpr double kCurrentMin = -0.01, kCurrentMax = 0.005; // A

// The voltage axis sits at 66 % of the plot height, i.e. at −0.0001 A, and
// the current axis at 17 % of the plot width, i.e. at 0.106 V.
constexpr double kVoltageAxisPercent = 66;
constexpr double kCurrentAxisPercent = 17;
// Voltage labels every 0.1 V where they fit; current labels at the smallest
// step that fits.
constexpr double kVoltageIncrement = 0.1;
// "全体を表示" leaves this fraction of the data's span free on every side.
constexpr double kShowAllMargin = 0.05;

} // namespace

void ApplyMainChartDesign(TChart& chart)
{
    const QFont mincho = designfonts::Font(designfonts::kMincho, 12);
    chart.SetTitle(QStringLiteral("Lumettaのグラフ"));
    chart.SetTitleFont(mincho);

    TChartAxis& bottom = chart.BottomAxis();
    bottom.SetPositionPercent(kVoltageAxisPercent);
    bottom.SetTitle(QString(67, u' ') + QStringLiteral("電圧 [V]"));
    bottom.SetLabelFont(mincho);
    bottom.SetTitleFont(mincho);

    TChartAxis& left = chart.LeftAxis();
    left.SetPositionPercent(kCurrentAxisPercent);
    left.SetTickLength(5);
    left.SetTitle(QString(34, u' ') + QStringLiteral("電流\u3000[A]"));
    left.SetLabelFont(mincho);
    left.SetTitleFont(mincho);

    ApplyMainChartRanges(chart);
    FollowMainChartView(chart);
    QObject::connect(&chart, &TChart::RangesChanged, &chart, [&chart] { FollowMainChartView(chart); });
    chart.Series()->SetColor(Qt::red);
}

void ApplyMainChartRanges(TChart& chart)
{
    chart.BottomAxis().SetMinMax(kVoltageMin, kVoltageMax);
    chart.LeftAxis().SetMinMax(kCurrentMin, kCurrentMax);
}

bool ShowsMainChartDesignView(const TChart& chart)
{
    const TChartAxis& bottom = chart.BottomAxis();
    const TChartAxis& left = chart.LeftAxis();
    return bottom.Minimum() == kVoltageMin && bottom.Maximum() == kVoltageMax && left.Minimum() == kCurrentMin &&
           left.Maximum() == kCurrentMax;
}

void FollowMainChartView(TChart& chart)
{
    const bool designed = ShowsMainChartDesignView(chart);
    const TAxisCrossing crossing = designed ? TAxisCrossing::AtPosition : TAxisCrossing::AtZero;
    const TLabelPrecision precision = designed ? TLabelPrecision::Thousandths : TLabelPrecision::ByStep;
    const TLabelPlacement placement = designed ? TLabelPlacement::BesideLine : TLabelPlacement::Readable;
    TChartAxis& bottom = chart.BottomAxis();
    bottom.SetCrossing(crossing);
    bottom.SetLabelPrecision(precision);
    bottom.SetLabelPlacement(placement);
    bottom.SetIncrement(designed ? kVoltageIncrement : 0);
    TChartAxis& left = chart.LeftAxis();
    left.SetCrossing(crossing);
    left.SetLabelPrecision(precision);
    left.SetLabelPlacement(placement);
    left.SetIncrement(0);
    chart.RightAxis().SetLabelPlacement(placement);
}

void ShowAllData(TChart& chart)
{
    const std::optional<TValueBox> extent = chart.DataExtent();
    if (!extent) return;
    TValueBox box = WithMargin(*extent, kShowAllMargin);
    if (chart.LeftAxis().Logarithmic()) {
        // Whole decades, and beyond them the room a linear axis keeps: every
        // label of the axis is then in view, clear of the frame's lines.
        const std::optional<TAxisRange> decades = DecadeRange(extent->yMin, extent->yMax);
        if (!decades) return;
        const double room = std::pow(10.0, kShowAllMargin * std::log10(decades->maximum / decades->minimum));
        box.yMin = decades->minimum / room;
        box.yMax = decades->maximum * room;
    }
    chart.ZoomTo(box);
}

void RevealPoints(TChart& chart, const std::vector<TValuePoint>& points)
{
    const TValueBox view{chart.BottomAxis().Minimum(), chart.BottomAxis().Maximum(), chart.LeftAxis().Minimum(),
                         chart.LeftAxis().Maximum()};
    const bool magnitudes = chart.LeftAxis().Logarithmic();
    for (TValuePoint p : points) {
        // A logarithmic axis draws magnitudes and has no place for zero.
        if (magnitudes && p.y == 0) continue;
        if (magnitudes) p.y = std::fabs(p.y);
        if (InBox(p, view)) continue;
        ShowAllData(chart);
        return;
    }
}
