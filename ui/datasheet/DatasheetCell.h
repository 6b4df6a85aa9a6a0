#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "cell/ParameterFields.h"
#include "fit/Datasheet.h"
#include "ui/datasheet/DatasheetDialog.h"

class QLineEdit;
class QWidget;
class TChart;
class TFastLineSeries;
class TPointSeries;

// データシートから求める...: one cell's five parameters from a module's
// datasheet (fit/Datasheet.h) typed into TDatasheetDialog, for the S and T
// in the window's fields, read and validated exactly as Run reads them, with
// the same boxes. The solve takes milliseconds, so it runs on the window's
// thread. A cell found is drawn on the chart as the module's exact curve
// (cell/exact/, all its cells in series) with the datasheet's three points,
// short circuit, the maximum power point and open circuit, as markers, both
// named in the legend; a refusal takes them away. 入力欄に反映 types the
// cell's Jo, Jph, Rs, Rsh and n into their fields, each an edit that the
// field's 元に戻す (Ctrl+Z) takes back, and runs 実行 unless Run would
// refuse the cell.
class TDatasheetCell : public QObject {
    Q_OBJECT

public:
    // `window` is the parent of the dialog; `inputs` are the seven fields in
    // field order; `separator` gives the locale's decimal separator and `run`
    // presses 実行. All must outlive this object.
    TDatasheetCell(QWidget& window, TChart& chart, const std::array<QLineEdit*, kParameterCount>& inputs,
                   std::function<QString()> separator, std::function<void()> run);

    // Shows the dialog (made at the first call), in front, with the S and T
    // the solve will take.
    void Open();
    // 求める: reads S and T from the window's fields, then the dialog's, and
    // solves; shows the cell or the refusal. Nothing without the dialog.
    void Solve();
    // Takes the curve and its markers off the chart.
    void Clear();

    // The dialog once opened, else null.
    TDatasheetDialog* Dialog() const { return dialog_; }
    // The cell the last solve found, until a refusal or Clear().
    const std::optional<TDatasheetSolution>& Solution() const { return solution_; }
    bool Shown() const { return solution_.has_value(); }
    const TFastLineSeries& Curve() const { return *curve_; }
    const TPointSeries& Markers() const { return *markers_; }

signals:
    // The curve on the chart came, changed or went.
    void Changed();

private:
    void Apply();
    void Copy();
    void Show(const TDatasheetSolution& solution);
    // The window's S and T, as their fields hold them, in the dialog.
    void ShowConditions();
    // S and T as Run reads them, or nothing after Run's box.
    std::optional<std::array<double, 2>> ReadConditions();

    QWidget& window_;
    std::array<QLineEdit*, kParameterCount> inputs_;
    std::function<QString()> separator_;
    std::function<void()> run_;
    TFastLineSeries* curve_;
    TPointSeries* markers_;
    QPointer<TDatasheetDialog> dialog_;
    std::optional<TDatasheet> given_;
    std::optional<TDatasheetSolution> solution_;
};
