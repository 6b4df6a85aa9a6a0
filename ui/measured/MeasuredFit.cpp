#include "ui/measured/MeasuredFit.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <system_error>
#include <utility>

#include "cell/CellParameters.h"
#include "fit/FitCheck.h"
#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "ui/chart/ChartPointSeries.h"
#include "ui/desktop/LocaleNumber.h"
#include "ui/measured/FitConditionsDialog.h"
#include "ui/measured/FitMessages.h"
#include "ui/measured/MeasuredCurve.h"

namespace {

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

} // namespace

TMeasuredFit::TMeasuredFit(QWidget& window, TChart& chart, TMeasuredCurve& curve,
                           const std::array<QLineEdit*, kParameterCount>& inputs, std::function<QString()> separator,
                           std::function<void()> run)
    : window_(window), curve_(curve), inputs_(inputs), separator_(std::move(separator)), run_(std::move(run)),
      fittedCurve_(chart), work_(*this)
{
    connect(&curve_, &TMeasuredCurve::Changed, this, &TMeasuredFit::MeasuredCurveChanged);
}

int TMeasuredFit::Cells() const { return cellsGeneration_ == curve_.Generation() ? cells_ : 1; }

void TMeasuredFit::Start()
{
    if (running_ || !curve_.Shown()) return;
    TFitConditionsDialog conditions(inputs_[kAreaField]->text(), inputs_[kTemperatureField]->text(), Cells(),
                                    separator_(), &window_);
    // The curve may go while the dialog is open (a read that ends, a drop).
    if (conditions.exec() != QDialog::Accepted || !curve_.Shown() || running_) return;
    const TFitGiven given = conditions.Given();
    // A density curve is fitted, and shown, at this S: a new generation of
    // the points, before the fit takes its own.
    curve_.SetArea(given.S);
    cells_ = given.cells;
    cellsGeneration_ = curve_.Generation();
    fittedGeneration_ = curve_.Generation();
    running_ = true;
    busy_.emplace();
    try {
        work_.Start(
            [points = curve_.Points(), given]() mutable {
                return TMeasuredOutcome<TFitOutcome>::Of([&] { return FitAndCheck(std::move(points), given); });
            },
            [this](TMeasuredOutcome<TFitOutcome> outcome) { Finish(std::move(outcome)); });
    } catch (const std::system_error& error) { // no thread to be had
        Finish(TMeasuredOutcome<TFitOutcome>::Failed(error.what()));
    }
}

TMeasuredFit::TFitOutcome TMeasuredFit::FitAndCheck(TCurvePoints points, const TFitGiven& given)
{
    const TFitResult result = FitCurve(std::move(points), given);
    // The summary alone goes back: the sorted copy of the points stays here.
    return {static_cast<const TFitSummary&>(result), CheckFit(result)};
}

void TMeasuredFit::Finish(TMeasuredOutcome<TFitOutcome> outcome)
{
    running_ = false;
    busy_.reset();
    // Unless the points fitted are no longer the ones shown.
    if (fittedGeneration_ == curve_.Generation()) {
        std::optional<TFitOutcome> fitted = std::move(outcome).TakeOrTell(
            [this](const TFitRefusal& refusal) { return fitmessages::CannotFitText(refusal, separator_()); });
        if (fitted) {
            fitted->summary.reading = curve_.CurveReading();
            ShowResult(*fitted);
        }
    }
    emit Ended();
}

void TMeasuredFit::ShowResult(const TFitOutcome& outcome)
{
    const TFitSummary& summary = outcome.summary;
    if (const std::optional<TValueBox> measured = curve_.Markers().Extent()) {
        fittedCurve_.Show(summary.parameters, summary.cells, measured->xMin, measured->xMax);
        emit FittedCurveChanged();
    }
    if (dialog_) dialog_->close();
    const TFitNotes notes{curve_.Source(), curve_.Flipped(), separator_(), saveFolder_};
    dialog_ = new TFitResultDialog(summary, outcome.check, notes, &window_);
    connect(dialog_, &TFitResultDialog::ApplyRequested, this, [this, summary] { Apply(summary); });
    connect(dialog_, &TFitResultDialog::ReportSaved, this,
            [this](const QString& path) { saveFolder_ = QFileInfo(path).absolutePath(); });
    dialog_->show();
}

void TMeasuredFit::Apply(const TFitSummary& summary)
{
    const QString separator = separator_();
    const std::array<QString, kFittedCount> fitted = FittedFieldTexts(summary, separator);
    TParameterValues values = ParameterValues(summary.parameters);
    std::array<QString, kParameterCount> texts;
    for (const std::size_t given : {kAreaField, kTemperatureField})
        texts[given] = localenumber::WithSeparator(ShortestNumber(values[given]), separator);
    for (const TFitted parameter : kFittedParameters) {
        texts[FieldOf(parameter)] = fitted[FittedIndex(parameter)];
        values[FieldOf(parameter)] = ShownValue(EstimateOf(summary, parameter));
    }
    for (std::size_t field = 0; field < kParameterCount; ++field) ReplaceUndoably(*inputs_[field], texts[field]);
    if (dialog_) dialog_->close();
    // A cell the window refuses (n outside 1 to 2) is not run: the dialog
    // has said why, and Run would only repeat it in a box.
    if (!ValidateParameters(CellOfValues(values))) run_();
}

void TMeasuredFit::MeasuredCurveChanged()
{
    if (!fittedCurve_.Shown()) return;
    fittedCurve_.Clear();
    emit FittedCurveChanged();
}
