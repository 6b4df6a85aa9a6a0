#include "ui/mainchart/ChartToolTip.h"

#include <QWidget>

namespace {

// The mouse gestures of TChart and the keys that open its menu.
const QString kHowTo = QStringLiteral("拡大: 左ボタンで左上から右下へドラッグ\n"
                                      "元の表示に戻す: 左ボタンでほかの向きへドラッグ\n"
                                      "移動: 右ボタンでドラッグ\n"
                                      "メニュー: 右クリック、またはクリックしてから Shift+F10 かアプリケーション キー");

} // namespace

TChartToolTip::TChartToolTip(QWidget& chart) : chart_(chart) { Show(); }

void TChartToolTip::SetMeasuredCurve(const QString& source, int points, const QString& remark)
{
    measured_ = TMeasured{source, points, remark};
    Show();
}

void TChartToolTip::ClearMeasuredCurve()
{
    measured_.reset();
    Show();
}

QString TChartToolTip::Text() const
{
    if (!measured_) return kHowTo;
    // The how-to comes first: Qt reads a tooltip as rich text only when its
    // first line looks like HTML, which a file's name then cannot make it.
    const QString curve =
        kHowTo +
        QStringLiteral("\n\n測定データ: %1 (%2 点)").arg(measured_->source, QString::number(measured_->points));
    return measured_->remark.isEmpty() ? curve : curve + QStringLiteral("\n") + measured_->remark;
}

void TChartToolTip::Show() { chart_.setToolTip(Text()); }
