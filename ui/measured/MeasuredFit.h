#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "cell/ParameterFields.h"
#include "fit/CurveFit.h"
#include "fit/FitSummary.h"
#include "ui/desktop/BusyCursor.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/MeasuredOutcome.h"

class QLineEdit;
class QWidget;
class TMeasuredCurve;

// 測定データにフィット...: fits Jo, Jph, Rs, Rsh and n to the measured curve
// through fit/ (as lumetta-fit does, one cell), for the S and T in their
// fields, read and validated exactly as Run reads them, with the same boxes.
// The fit runs on a worker thread: the window keeps working and shows the
// busy cursor, nothing touches a widget from the worker, and a window closed
// meanwhile drops the result (the worker ends on its own copy of the points;
// the application waits for it when it quits). The result shows in the フィットの結果 dialog
// (TFitResultDialog), whose 入力欄に反映 writes the five values into their
// fields and runs 実行, unless the window would refuse the fitted cell. A
// fit of a curve that has since changed or gone is dropped; a refusal shows
// the warning box.
class TMeasuredFit : public QObject {
    Q_OBJECT

public:
    // `window` is the parent of the dialog; `inputs` are the seven fields in
    // field order; `separator` gives the locale's decimal separator and `run`
    // presses 実行. All must outlive this object.
    TMeasuredFit(QWidget& window, TMeasuredCurve& curve, const std::array<QLineEdit*, kParameterCount>& inputs,
                 std::function<QString()> separator, std::function<void()> run);

    // Reads S and T and starts the fit; does nothing without a curve or
    // while a fit runs.
    void Start();
    bool Running() const { return running_; }
    // The dialog of the last fit while it is open, else null.
    TFitResultDialog* Dialog() const { return dialog_; }

signals:
    // A fit ended: its dialog is shown, or its box was closed, or it was dropped.
    void Ended();

private:
    void Finish();
    void ShowResult(const TFitSummary& summary);
    void Apply(const TFitSummary& summary);

    QWidget& window_;
    TMeasuredCurve& curve_; // its densities take the fit's S
    std::array<QLineEdit*, kParameterCount> inputs_;
    std::function<QString()> separator_;
    std::function<void()> run_;
    QFutureWatcher<TMeasuredOutcome<TFitSummary>> watcher_;
    std::optional<TBusyCursor> busy_;
    bool running_ = false;
    std::uint64_t fittedGeneration_ = 0; // of the curve the running fit took
    QPointer<TFitResultDialog> dialog_;
};
