#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "cell/ParameterFields.h"
#include "cell/SweepRecord.h"
#include "ui/mainchart/KeyPointMarks.h"

class QAction;
class QMenu;
class TChart;
class TFastLineSeries;
class TPointSeries;

// What the main chart shows beside the Run to compare it, all off at start
// so that the chart looks as designed until one is asked for, and the
// context-menu items that ask:
// - 比較用に残す keeps the last Run's curve (up to kMaxKept, each in a colour
//   and line style of its own, never the Run's red) under the Run's line;
//   the legend then names each by how its parameters differ from the
//   current fields. Kept curves stay through the Run's Clear and go only
//   with 残した曲線を消去.
// - 表示 > 電力曲線 draws P = −V·I of the Run and of every kept curve, dashed
//   in the curve's colour, on a second axis on the right (電力 [W]) whose
//   zero lies level with the current axis's zero.
// - 表示 > 特性点 marks Isc, Voc and the maximum power point of each curve;
//   hovering a mark shows its value.
// - 表示 > 電流を対数目盛で表示 draws |I| on a log10 axis, fitted to the
//   decades of the data. The designed view is linear: the log axis leaves it
//   as 全体を表示 does, and whatever brings the designed view back (元の軸に
//   戻す, a restoring drag) switches it off.
// - 表示中の曲線を CSV で保存... is the form's to run, with ShownCsv().
class TChartComparison : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxKept = 8;

    // The current fields' texts, in field order, and the locale's decimal
    // separator, read whenever names are made.
    using TFieldTexts = std::function<std::array<QString, kParameterCount>()>;
    using TSeparator = std::function<QString()>;

    // Draws on `chart`, already in its design (ApplyMainChartDesign), with
    // series of its own added now; `chart` must outlive this object.
    TChartComparison(TChart& chart, TFieldTexts fields, TSeparator decimalSeparator, QObject* parent = nullptr);

    // Adds the items to the end of the chart's context menu.
    void AddToMenu(QMenu& menu);
    // Greys out what cannot be done now; call before the menu shows.
    void UpdateMenu();

    // The Run's curve changed: a Run ended (with `parameters`, what it read),
    // or Clear or a refused Run left `run` empty.
    void RunChanged(const TSweepRecord& run, const std::optional<TParameterValues>& parameters);
    // The fields or the locale's separator changed: the kept curves' names
    // and the marks' texts follow.
    void NamesChanged();

    // Another curve's key points (a fitted model's), marked like the Run's
    // while 特性点 is on, in `color`; none clears them.
    void SetOtherMarks(std::vector<TKeyMark> marks, const QColor& color);

    // Every shown series as one csv table (report/SeriesTable.h): a pair of
    // columns per series, headed by its legend name and quantity with unit.
    QString ShownCsv() const;

    int KeptCount() const { return keptCount_; }
    // Index 0 ... KeptCount() - 1, oldest first.
    const TFastLineSeries& KeptLine(int index) const;
    const TPointSeries& RunMarks() const { return *runCurve_.marks; }
    const TPointSeries& OtherMarks() const { return *otherMarks_; }
    const TFastLineSeries& RunPower() const { return *runCurve_.power; }

    QAction* KeepCurve1 = nullptr;
    QAction* ClearKept1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* ShowPower1 = nullptr;
    QAction* ShowKeyPoints1 = nullptr;
    QAction* LogCurrent1 = nullptr;
    QAction* SaveShownCsv1 = nullptr;

private:
    // A curve and what goes with it on the chart.
    struct TCurve {
        TFastLineSeries* line;
        TFastLineSeries* power; // on the right axis, out of the legend
        TPointSeries* marks;    // unnamed: neither in the legend nor in the csv
        TSweepRecord run;
        TParameterValues parameters{};
    };

    TCurve AddCurve(TFastLineSeries* line, const QColor& color);
    void Keep();
    void ClearKept();
    // Fills a curve's power and marks from its run, as the switches say.
    void Redraw(TCurve& curve);
    void RedrawAll();
    void UpdatePowerAxis();
    void SetLogarithmic(bool on);
    void RangesChanged();
    void UpdateNames();

    TChart& chart_;
    TFieldTexts fields_;
    TSeparator separator_;
    TCurve runCurve_;
    std::vector<TCurve> kept_; // slots, reused after 残した曲線を消去
    int keptCount_ = 0;
    TPointSeries* otherMarks_;
    std::vector<TKeyMark> otherMarkList_;
};
