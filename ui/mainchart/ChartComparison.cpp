/*
 * Draws sweeps on one chart for comparison: the current run, copies of it kept in slots, and a
 * separate list of marks. Each curve holds its sweep record, from which its power line and key
 * marks are rebuilt as the checked menu items ask. Changes to data or names end in a redraw
 * followed by UpdatePowerAxis, which fits the right axis to the voltages in view; the chart's
 * range signal leads to the same fit. The drawing methods test the menu items for null, which
 * stands for AddToMenu not having run yet.
 */
#include "ui/mainchart/ChartComparison.h"

#include <QAction>
#include <QColor>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <exception>

#include "numbertext/NumberText.h"
#include "report/SeriesTable.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/AxisRanges.h"
#include "ui/mainchart/CurveDifference.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

// Kept curves' colours and line styles, in the order they are kept; none is
// the Run's red, and none the measured points' blue.
const std::array<QColor, TChartComparison::kMaxKept> kKeptColors = {
    QColor(0, 128, 0),   QColor(0, 0, 160),  QColor(160, 0, 160), QColor(0, 128, 128),
    QColor(208, 112, 0), QColor(128, 64, 0), QColor(96, 96, 96),  QColor(0, 160, 224)};
// There are fewer styles than colours, so they repeat: slot 5 takes style 5 % 4 = 1, the dash-dot
// line.
const std::array<Qt::PenStyle, 4> kKeptStyles = {Qt::SolidLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::DotLine};

const QString kRunName = QStringLiteral("実行");
constexpr int kMarkRadiusPx = 4;

QAction* AddItem(QMenu& menu, const char* name, const QString& caption, bool checkable = false)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(checkable);
    return action;
}

} // namespace

TChartComparison::TChartComparison(TChart& chart, TFieldTexts fields, TSeparator decimalSeparator, QObject* parent)
    : QObject(parent), chart_(chart), fields_(std::move(fields)), separator_(std::move(decimalSeparator))
{
    // The chart's existing series serves as the run's line. This class names and colours it, but
    // RunChanged leaves its points alone.
    chart.Series()->SetName(kRunName);
    runCurve_ = AddCurve(chart.Series(), Qt::red);
    otherMarks_ = chart.AddPointSeries();
    otherMarks_->SetShape(TMarkerShape::Square);
    otherMarks_->SetRadius(kMarkRadiusPx);

    TChartAxis& right = chart.RightAxis();
    const TChartAxis& left = chart.LeftAxis();
    right.SetTitle(QStringLiteral("電力 [W]"));
    right.SetLabelFont(left.LabelFont());
    right.SetTitleFont(left.TitleFont());
    right.SetLabelPrecision(TLabelPrecision::ByStep);
    connect(&chart, &TChart::RangesChanged, this, &TChartComparison::RangesChanged);
}

// The power line stays out of the legend because it carries the same name and colour as the
// curve's main line.
TChartComparison::TCurve TChartComparison::AddCurve(TFastLineSeries* line, const QColor& color)
{
    TCurve curve{line, chart_.AddLineSeries(TChart::TLineLayer::BelowFirst), chart_.AddPointSeries(), {}, {}};
    curve.line->SetColor(color);
    curve.power->SetColor(color);
    curve.power->SetLineStyle(Qt::DashLine);
    curve.power->SetValueAxis(TValueAxis::Right);
    curve.power->SetInLegend(false);
    curve.marks->SetColor(color);
    curve.marks->SetShape(TMarkerShape::Square);
    curve.marks->SetRadius(kMarkRadiusPx);
    return curve;
}

void TChartComparison::AddToMenu(QMenu& menu)
{
    menu.addSeparator();
    KeepCurve1 = AddItem(menu, "KeepCurve1", QStringLiteral("比較用に残す"));
    ClearKept1 = AddItem(menu, "ClearKept1", QStringLiteral("残した曲線を消去"));
    View1 = menu.addMenu(QStringLiteral("表示"));
    View1->setObjectName(QStringLiteral("View1"));
    View1->menuAction()->setObjectName(QStringLiteral("View1"));
    ShowPower1 = AddItem(*View1, "ShowPower1", QStringLiteral("電力曲線"), true);
    ShowKeyPoints1 = AddItem(*View1, "ShowKeyPoints1", QStringLiteral("特性点"), true);
    LogCurrent1 = AddItem(*View1, "LogCurrent1", QStringLiteral("電流を対数目盛で表示"), true);
    SaveShownCsv1 = AddItem(menu, "SaveShownCsv1", QStringLiteral("表示中の曲線を CSV で保存..."));

    connect(KeepCurve1, &QAction::triggered, this, &TChartComparison::Keep);
    connect(ClearKept1, &QAction::triggered, this, &TChartComparison::ClearKept);
    // Connected to toggled rather than triggered, so that a setChecked() from code, as in
    // RangesChanged, takes effect too.
    connect(ShowPower1, &QAction::toggled, this, [this] { RedrawAll(); });
    connect(ShowKeyPoints1, &QAction::toggled, this, [this] { RedrawAll(); });
    connect(LogCurrent1, &QAction::toggled, this, &TChartComparison::SetLogarithmic);
}

void TChartComparison::UpdateMenu()
{
    if (KeepCurve1 == nullptr) return;
    KeepCurve1->setEnabled(!runCurve_.run.Points().empty() && keptCount_ < kMaxKept);
    ClearKept1->setEnabled(keptCount_ > 0);
    SaveShownCsv1->setEnabled(!chart_.ShownSeries().empty());
}

// Stores the run with its parameters so that Keep can copy both later; absent parameters become a
// default-constructed set.
void TChartComparison::RunChanged(const TSweepRecord& run, const std::optional<TParameterValues>& parameters)
{
    runCurve_.run = run;
    runCurve_.parameters = parameters.value_or(TParameterValues{});
    Redraw(runCurve_);
    UpdatePowerAxis();
}

// Copies the run into the next slot. Slots are created on first use and reused after ClearKept, so
// kept_ can be longer than keptCount_: after three keeps and a clear it still holds 3 curves, and
// the next Keep refills slot 0 in its old colour.
void TChartComparison::Keep()
{
    // Tested again although UpdateMenu disables the item, whose state is only as recent as the
    // last UpdateMenu call.
    if (runCurve_.run.Points().empty() || keptCount_ >= kMaxKept) return;
    const auto slot = static_cast<std::size_t>(keptCount_);
    if (slot == kept_.size()) {
        kept_.push_back(AddCurve(chart_.AddLineSeries(TChart::TLineLayer::BelowFirst), kKeptColors[slot]));
        kept_.back().line->SetLineStyle(kKeptStyles[slot % kKeptStyles.size()]);
    }
    TCurve& curve = kept_[slot];
    curve.run = runCurve_.run;
    curve.parameters = runCurve_.parameters;
    curve.line->Clear();
    // The line is filled only here, since Redraw rebuilds just the power and the marks.
    for (const TSweepRecord::TPoint& p : curve.run.Points()) curve.line->AddXY(p.V, p.I);
    // Counted before UpdateNames, which names only the first keptCount_ curves.
    ++keptCount_;
    UpdateNames();
    Redraw(curve);
    UpdatePowerAxis();
}

// Empties the slots but leaves their series in the chart for Keep to reuse. The empty record must
// go in before Redraw, which would otherwise draw the old power again.
void TChartComparison::ClearKept()
{
    for (TCurve& curve : kept_) {
        curve.run = TSweepRecord();
        curve.line->Clear();
        curve.line->SetName({});
        curve.power->SetName({});
        Redraw(curve);
    }
    keptCount_ = 0;
    UpdatePowerAxis();
}

void TChartComparison::NamesChanged()
{
    UpdateNames();
    // The marks' texts are made with the decimal separator, so they are rebuilt as well.
    RedrawAll();
}

// Names each kept curve by how its parameters differ from what the fields hold now, so the names
// go stale when a field changes until this runs again.
void TChartComparison::UpdateNames()
{
    const std::array<QString, kParameterCount> texts = fields_();
    const QString separator = separator_();
    std::array<std::optional<double>, kParameterCount> current;
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        try {
            current[i] = ParseNumber(texts[i].toStdString(), separator.toStdString());
        } catch (const std::exception&) {
            current[i].reset(); // a field that holds no number differs from every kept value
        }
    }
    runCurve_.power->SetName(kRunName);
    for (int i = 0; i < keptCount_; ++i) {
        TCurve& curve = kept_[static_cast<std::size_t>(i)];
        const QString name = CurveDifferenceName(curve.parameters, current, separator);
        curve.line->SetName(name);
        curve.power->SetName(name);
    }
}

// The list is stored even while marks are hidden, so that RedrawAll can show it once
// ShowKeyPoints1 is ticked.
void TChartComparison::SetOtherMarks(std::vector<TKeyMark> marks, const QColor& color)
{
    otherMarkList_ = std::move(marks);
    otherMarks_->SetColor(color);
    RedrawAll();
}

void TChartComparison::Redraw(TCurve& curve)
{
    curve.power->Clear();
    curve.marks->Clear();
    const bool power = ShowPower1 != nullptr && ShowPower1->isChecked();
    const bool marks = ShowKeyPoints1 != nullptr && ShowKeyPoints1->isChecked();
    // The minus sign makes delivered power positive: 0.5 V at -0.03 A gives 0.015 W.
    if (power)
        for (const TSweepRecord::TPoint& p : curve.run.Points()) curve.power->AddXY(p.V, -(p.V * p.I));
    if (marks)
        for (const TKeyMark& mark : SweepKeyMarks(curve.run, separator_()))
            curve.marks->AddXY(mark.V, mark.I, mark.text);
}

void TChartComparison::RedrawAll()
{
    Redraw(runCurve_);
    for (TCurve& curve : kept_) Redraw(curve);
    otherMarks_->Clear();
    if (ShowKeyPoints1 != nullptr && ShowKeyPoints1->isChecked())
        for (const TKeyMark& mark : otherMarkList_) otherMarks_->AddXY(mark.V, mark.I, mark.text);
    UpdatePowerAxis();
}

void TChartComparison::UpdatePowerAxis()
{
    const bool shown = ShowPower1 != nullptr && ShowPower1->isChecked();
    chart_.SetRightAxisVisible(shown);
    if (!shown) return;
    // The power shown: at the voltages in view.
    const double vMin = chart_.BottomAxis().Minimum(), vMax = chart_.BottomAxis().Maximum();
    // With no point in view both stay 0, for which ZeroAlignedRange still gives a narrow axis.
    double low = 0, high = 0;
    bool any = false;
    const auto take = [&](const TFastLineSeries& power) {
        for (const TValuePoint& p : power.Points()) {
            // Written as a negated range test so that a NaN voltage is dropped too.
            if (!(p.x >= vMin && p.x <= vMax) || !std::isfinite(p.y)) continue;
            // The first point sets both ends; starting from 0 would stretch the range of power
            // that stays away from 0.
            low = any ? std::min(low, p.y) : p.y;
            high = any ? std::max(high, p.y) : p.y;
            any = true;
        }
    };
    take(*runCurve_.power);
    for (const TCurve& curve : kept_) take(*curve.power);
    const TChartAxis& left = chart_.LeftAxis();
    // A log axis has no zero to line up with: the power then fills the plot.
    const double leftMin = left.Logarithmic() ? 1 : left.Minimum();
    // The range 1 to 2 only has to exclude zero, which makes ZeroAlignedRange fall back to the
    // data's own range with room.
    const double leftMax = left.Logarithmic() ? 2 : left.Maximum();
    if (const std::optional<TAxisRange> range = ZeroAlignedRange(leftMin, leftMax, low, high))
        chart_.RightAxis().SetMinMax(range->minimum, range->maximum);
}

void TChartComparison::SetLogarithmic(bool on)
{
    TChartAxis& left = chart_.LeftAxis();
    if (on == left.Logarithmic()) return;
    left.SetLogarithmic(on);
    // Switching to linear in the designed view must not fit the data, or the view whose return
    // made RangesChanged untick the item would be lost.
    if (on || !ShowsMainChartDesignView(chart_)) ShowAllData(chart_);
    if (on && !(left.Minimum() > 0)) {
        // Nothing off zero to fit: nine decades down from 0.1 A.
        const double kTop = 0.1, kBottom = 1e-10;
        chart_.ZoomTo({chart_.BottomAxis().Minimum(), chart_.BottomAxis().Maximum(), kBottom, kTop});
    }
    UpdatePowerAxis();
}

void TChartComparison::RangesChanged()
{
    // The designed view is linear.
    if (LogCurrent1 != nullptr && LogCurrent1->isChecked() && ShowsMainChartDesignView(chart_))
        LogCurrent1->setChecked(false);
    // Comes after the possible switch to linear, so that the fit uses the left axis as it ends up.
    UpdatePowerAxis();
}

// An index without a slot, a negative one included, makes at() throw; a slot emptied by ClearKept
// still gives its empty line.
const TFastLineSeries& TChartComparison::KeptLine(int index) const
{
    return *kept_.at(static_cast<std::size_t>(index)).line;
}

QString TChartComparison::ShownCsv() const
{
    std::vector<TTableSeries> table;
    for (const TSeriesPoints* series : chart_.ShownSeries()) {
        const std::string name = series->Name().toStdString();
        const bool power = series->ValueAxis() == TValueAxis::Right;
        TTableSeries column{name + " V [V]", name + (power ? " P [W]" : " I [A]"), {}};
        for (const TValuePoint& p : series->Points()) column.points.push_back({p.x, p.y});
        table.push_back(std::move(column));
    }
    return QString::fromStdString(SeriesTableCsv(table));
}
