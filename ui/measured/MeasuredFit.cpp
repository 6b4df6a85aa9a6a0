#include "ui/measured/MeasuredFit.h"

#include <QLineEdit>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <string>
#include <utility>

#include "cell/CellParameters.h"
#include "numbertext/NumberText.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/measured/FitMessages.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/MeasuredCurve.h"

namespace {

// Runs on a worker thread: touches nothing but its arguments.
TMeasuredOutcome<TFitSummary> FitInBackground(TCurvePoints points, TFitGiven given)
{
    return TMeasuredOutcome<TFitSummary>::Of([&]() -> TFitSummary { return FitCurve(std::move(points), given); });
}

} // namespace

TMeasuredFit::TMeasuredFit(QWidget& window, TMeasuredCurve& curve,
                           const std::array<QLineEdit*, kParameterCount>& inputs, std::function<QString()> separator,
                           std::function<void()> run)
    : window_(window), curve_(curve), inputs_(inputs), separator_(std::move(separator)), run_(std::move(run))
{
    connect(&watcher_, &QFutureWatcherBase::finished, this, &TMeasuredFit::Finish);
}

void TMeasuredFit::Start()
{
    if (running_ || !curve_.Shown()) return;
    const std::string separator = separator_().toStdString();
    TFitGiven given;
    try {
        // As Run reads its fields: S before T, the first that is not a
        // number ends the command with its box.
        given.S = ParseNumber(inputs_[kAreaField]->text().toStdString(), separator);
        given.T = ParseNumber(inputs_[kTemperatureField]->text().toStdString(), separator);
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
        return;
    }
    // The other parameters hold values every rule takes, so that only S's
    // and T's rules can fail, with Run's message.
    if (const std::optional<std::string> message = ValidateParameters({given.S, 0, 0, 0, 1, 1, given.T})) {
        appboxes::ShowMessage(QString::fromStdString(*message));
        return;
    }
    // A density curve is fitted, and shown, at this S.
    curve_.SetArea(given.S);
    running_ = true;
    busy_.emplace();
    fittedGeneration_ = curve_.Generation();
    watcher_.setFuture(QtConcurrent::run(FitInBackground, curve_.Points(), given));
}

void TMeasuredFit::Finish()
{
    QFuture<TMeasuredOutcome<TFitSummary>> future = watcher_.future();
    if (!running_ || future.resultCount() == 0) return;
    running_ = false;
    busy_.reset();
    TMeasuredOutcome<TFitSummary> outcome = future.takeResult();
    // Unless the points fitted are no longer the ones shown.
    if (fittedGeneration_ == curve_.Generation()) {
        std::optional<TFitSummary> summary = std::move(outcome).TakeOrTell(
            [this](const TFitRefusal& refusal) { return fitmessages::CannotFitText(refusal, separator_()); });
        if (summary) {
            summary->reading = curve_.CurveReading();
            ShowResult(*summary);
        }
    }
    emit Ended();
}

void TMeasuredFit::ShowResult(const TFitSummary& summary)
{
    if (dialog_) dialog_->close();
    const TFitNotes notes{curve_.Source(), curve_.Flipped(), separator_()};
    dialog_ = new TFitResultDialog(summary, notes, &window_);
    connect(dialog_, &TFitResultDialog::ApplyRequested, this, [this, summary] { Apply(summary); });
    dialog_->show();
}

void TMeasuredFit::Apply(const TFitSummary& summary)
{
    const std::array<QString, kFittedCount> texts = FittedFieldTexts(summary, separator_());
    TParameterValues values = ParameterValues(summary.parameters);
    for (const TFitted parameter : kFittedParameters) {
        QLineEdit* field = inputs_[FieldOf(parameter)];
        field->setText(texts[FittedIndex(parameter)]);
        // Seventeen digits overflow the field: its start, with the exponent's
        // digits, says more than its end.
        field->setCursorPosition(0);
        values[FieldOf(parameter)] = ShownValue(EstimateOf(summary, parameter));
    }
    if (dialog_) dialog_->close();
    // A cell the window refuses (n outside 1 to 2) is not run: the dialog
    // has said why, and Run would only repeat it in a box.
    if (!ValidateParameters(CellOfValues(values))) run_();
}
