#pragma once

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
#include "ui/measured/BackgroundWork.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/FittedCurve.h"
#include "ui/measured/MeasuredOutcome.h"

class QLineEdit;
class QWidget;
class TChart;
class TMeasuredCurve;

// 測定データにフィット...: asks フィットの条件 (S and T, filled from their
// fields and read and validated exactly as Run reads them, with the same
// boxes, and 直列セル数, 1 for a new curve and the last one fitted after
// that), then fits Jo, Jph, Rs, Rsh and n of one cell to the measured curve
// through fit/, as lumetta-fit --cells does, and checks the fitted model
// against the data as lumetta-fit does.
//
// The fit runs on a thread of its own (TBackgroundWork): the window keeps
// working and shows the busy cursor, nothing touches a widget from there,
// and neither a window closed meanwhile nor the application's end waits for
// it (it ends on its own copy of the points, unheard). The result shows in
// the フィットの結果 dialog (TFitResultDialog), and the fitted model's curve
// over the points (TFittedCurve) until the curve changes or another fit
// succeeds. 入力欄に反映 writes one cell's five values, and S and T as fitted,
// into their fields, each so that the field's 元に戻す (Ctrl+Z) gives back the
// text it replaced, then runs 実行, unless the window would refuse the fitted
// cell (n outside 1 to 2). A fit of a curve that has since changed or gone is
// dropped; a refusal shows the warning box.
class TMeasuredFit : public QObject {
    Q_OBJECT

public:
    // `window` is the parent of the dialogs; the fitted curve is drawn on
    // `chart`; `inputs` are the seven fields in field order; `separator`
    // gives the locale's decimal separator and `run` presses 実行. All must
    // outlive this object.
    TMeasuredFit(QWidget& window, TChart& chart, TMeasuredCurve& curve,
                 const std::array<QLineEdit*, kParameterCount>& inputs, std::function<QString()> separator,
                 std::function<void()> run);

    // Asks フィットの条件 and starts the fit; does nothing without a curve,
    // while a fit runs, or when the conditions are cancelled.
    void Start();
    bool Running() const { return running_; }
    // The dialog of the last fit while it is open, else null.
    TFitResultDialog* Dialog() const { return dialog_; }
    // The fitted model's curve; empty until a fit of the curve shown succeeds.
    const TFittedCurve& FittedCurve() const { return fittedCurve_; }
    // What フィットの条件 offers as 直列セル数.
    int Cells() const;
    // How many fits have not yet ended, this object's own included; it stays
    // readable after this object is gone, while a fit may still run.
    std::shared_ptr<const std::atomic<int>> UnfinishedFits() const { return work_.Unfinished(); }

signals:
    // A fit ended: its dialog is shown, or its box was closed, or it was dropped.
    void Ended();
    // The fitted curve was drawn, or taken away with its measured curve.
    void FittedCurveChanged();

private:
    // What a fit gives: its summary and its check, as lumetta-fit reports them.
    struct TFitOutcome {
        TFitSummary summary;
        TFitCheck check;
    };

    static TFitOutcome FitAndCheck(TCurvePoints points, const TFitGiven& given);
    void Finish(TMeasuredOutcome<TFitOutcome> outcome);
    void ShowResult(const TFitOutcome& outcome);
    void Apply(const TFitSummary& summary);
    void MeasuredCurveChanged();

    QWidget& window_;
    TMeasuredCurve& curve_; // its densities take the fit's S
    std::array<QLineEdit*, kParameterCount> inputs_;
    std::function<QString()> separator_;
    std::function<void()> run_;
    TFittedCurve fittedCurve_;
    std::optional<TBusyCursor> busy_;
    bool running_ = false;
    std::uint64_t fittedGeneration_ = 0; // of the curve the running fit took
    int cells_ = 1;                      // the last 直列セル数 fitted
    std::uint64_t cellsGeneration_ = 0;  // of the curve cells_ was fitted to
    QString saveFolder_;                 // where the last report was saved
    QPointer<TFitResultDialog> dialog_;
    TBackgroundWork work_; // last: gone before anything its results would use
};
