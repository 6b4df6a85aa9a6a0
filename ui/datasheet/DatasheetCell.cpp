#include "ui/datasheet/DatasheetCell.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QLineEdit>
#include <QWidget>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "cell/CellParameters.h"
#include "cell/exact/ExactCell.h"
#include "numbertext/NumberText.h"
#include "report/DatasheetReport.h"
#include "ui/chart/Chart.h"
#include "ui/datasheet/DatasheetDialog.h"
#include "ui/desktop/AppBoxes.h"

namespace {

// The curve runs from a little below short circuit to a little beyond open
// circuit, as shares of Voc, in this many steps: smooth at any size.
constexpr double kCurveFrom = -0.02;
constexpr double kCurveTo = 1.02;
constexpr int kCurveSteps = 400;

// Dark green: apart from the model's red and the measured curve's blue.
const QColor kDatasheetColor(0, 128, 0);

// Replaces the field's text as an edit the user could have made, so that
// its 元に戻す (Ctrl+Z) gives back the text it held. (setText would clear
// the field's undo history.)
void ReplaceUndoably(QLineEdit& field, const QString& text)
{
    field.selectAll();
    field.insert(text);
    // Seventeen digits overflow the field: its start, with the exponent's
    // digits, says more than its end.
    field.setCursorPosition(0);
}

// The module's exact curve: I [A] against V [V], I < 0 where it generates.
std::vector<TValuePoint> ModuleCurve(const TDatasheetSolution& solution, double Voc)
{
    std::vector<double> V(kCurveSteps + 1), I(kCurveSteps + 1);
    for (int step = 0; step <= kCurveSteps; ++step)
        V[static_cast<std::size_t>(step)] = Voc * (kCurveFrom + (kCurveTo - kCurveFrom) * step / kCurveSteps);
    ExactCurve(solution.cell, solution.cells, V, I);
    std::vector<TValuePoint> points;
    points.reserve(V.size());
    for (std::size_t i = 0; i < V.size(); ++i) {
        if (std::isfinite(I[i])) points.push_back({V[i], I[i]});
    }
    return points;
}

} // namespace

TDatasheetCell::TDatasheetCell(QWidget& window, TChart& chart, const std::array<QLineEdit*, kParameterCount>& inputs,
                               std::function<QString()> separator, std::function<void()> run)
    : window_(window), inputs_(inputs), separator_(std::move(separator)), run_(std::move(run)),
      curve_(chart.AddLineSeries()), markers_(chart.AddPointSeries())
{
    curve_->SetColor(kDatasheetColor);
    curve_->SetLineWidth(2);
    curve_->SetName(QStringLiteral("データシートから求めた曲線"));
    markers_->SetColor(kDatasheetColor);
    markers_->SetShape(TMarkerShape::Square);
    markers_->SetRadius(4);
    markers_->SetName(QStringLiteral("データシートの点 (Isc、最大電力点、Voc)"));
}

void TDatasheetCell::Open()
{
    if (!dialog_) {
        dialog_ = new TDatasheetDialog(&window_);
        connect(dialog_, &TDatasheetDialog::SolveRequested, this, &TDatasheetCell::Solve);
        connect(dialog_, &TDatasheetDialog::ApplyRequested, this, &TDatasheetCell::Apply);
        connect(dialog_, &TDatasheetDialog::CopyRequested, this, &TDatasheetCell::Copy);
        for (const std::size_t field : {kAreaField, kTemperatureField})
            connect(inputs_[field], &QLineEdit::textChanged, dialog_, [this] { ShowConditions(); });
    }
    ShowConditions();
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void TDatasheetCell::ShowConditions()
{
    if (!dialog_) return;
    dialog_->SetConditions(QStringLiteral("S と T は入力欄の値: S = %1 cm^2、T = %2 K")
                               .arg(inputs_[kAreaField]->text(), inputs_[kTemperatureField]->text()));
}

std::optional<std::array<double, 2>> TDatasheetCell::ReadConditions()
{
    const std::string separator = separator_().toStdString();
    double S = 0, T = 0;
    try {
        // As Run reads its fields: S before T, the first that is not a
        // number ends the command with its box.
        S = ParseNumber(inputs_[kAreaField]->text().toStdString(), separator);
        T = ParseNumber(inputs_[kTemperatureField]->text().toStdString(), separator);
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
        return std::nullopt;
    }
    // The other parameters hold values every rule takes, so that only S's
    // and T's rules can fail, with Run's message.
    if (const std::optional<std::string> message = ValidateParameters({S, 0, 0, 0, 1, 1, T})) {
        appboxes::ShowMessage(QString::fromStdString(*message));
        return std::nullopt;
    }
    return std::array<double, 2>{S, T};
}

void TDatasheetCell::Solve()
{
    if (!dialog_) return;
    const std::optional<std::array<double, 2>> conditions = ReadConditions();
    if (!conditions) return;
    const QString separator = separator_();
    const std::optional<TDatasheetEntry> entry = dialog_->ReadEntry(separator);
    if (!entry) return;
    TDatasheet given;
    given.Isc = entry->Isc;
    given.Voc = entry->Voc;
    given.Imp = entry->Imp;
    given.Vmp = entry->Vmp;
    given.cells = entry->cells;
    given.S = (*conditions)[0];
    given.T = (*conditions)[1];
    given.datum = entry->datum;

    TDatasheetOutcome outcome = SolveDatasheet(given);
    if (const auto* refusal = std::get_if<TDatasheetRefusal>(&outcome)) {
        dialog_->ShowRefusal(*refusal, separator);
        Clear();
        return;
    }
    given_ = given;
    Show(std::get<TDatasheetSolution>(outcome));
    dialog_->ShowSolution(given, *solution_, separator);
}

void TDatasheetCell::Show(const TDatasheetSolution& solution)
{
    solution_ = solution;
    curve_->Clear();
    for (const TValuePoint& point : ModuleCurve(solution, given_->Voc)) curve_->AddXY(point.x, point.y);
    markers_->Clear();
    markers_->AddXY(0, -given_->Isc);
    markers_->AddXY(given_->Vmp, -given_->Imp);
    markers_->AddXY(given_->Voc, 0);
    emit Changed();
}

void TDatasheetCell::Clear()
{
    if (!solution_) return;
    solution_.reset();
    given_.reset();
    curve_->Clear();
    markers_->Clear();
    emit Changed();
}

void TDatasheetCell::Apply()
{
    if (!solution_ || !std::isfinite(solution_->cell.Rsh)) return;
    const TCellParameters cell = solution_->cell;
    const std::array<QString, kFittedCount> texts = CellFieldTexts(cell, separator_());
    for (const TFitted parameter : kFittedParameters)
        ReplaceUndoably(*inputs_[FieldOf(parameter)], texts[FittedIndex(parameter)]);
    if (dialog_) dialog_->close();
    // A cell the window refuses (n outside 1 to 2) is not run: the dialog
    // has said why, and Run would only repeat it in a box.
    TParameterValues values = ParameterValues(cell);
    values[kAreaField] = given_->S;
    values[kTemperatureField] = given_->T;
    if (!ValidateParameters(CellOfValues(values))) run_();
}

void TDatasheetCell::Copy()
{
    if (!solution_) return;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(FormatDatasheetReport(*given_, *solution_, TOutputFormat::Text)));
}
