#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "fit/FitSummary.h"

class QLabel;
class QPushButton;
class QTableWidget;

// What the dialog says of the curve besides the fit.
struct TFitNotes {
    QString source;       // the file's name, or 貼り付けたデータ
    bool flipped = false; // read with the other sign
    QString decimalSeparator;
};

// The texts 入力欄に反映 types into the fields of Jo, Jph, Rs, Rsh and n, in
// that order: each estimate's ShownValue (the value, or the bound of one the
// data do not determine) with 17 significant digits and the locale's decimal
// separator, so that the fields read back to exactly those doubles.
std::array<QString, kFittedCount> FittedFieldTexts(const TFitSummary& summary, const QString& decimalSeparator);

// フィットの結果: the five parameters (the value as 入力欄に反映 types it, the
// standard error and the 95 % interval), the RMS and largest residual, the
// number of points, and every diagnostic of the fit in Japanese (the sign
// flip, repeated voltages, undetermined parameters with their bounds, an n
// the window refuses, residuals that keep one sign, a dark curve). Buttons
// 入力欄に反映 and 閉じる. Not modal: the window stays in use. Deletes itself
// when closed.
class TFitResultDialog : public QDialog {
    Q_OBJECT

public:
    TFitResultDialog(const TFitSummary& summary, const TFitNotes& notes, QWidget* parent);

    QTableWidget* Table = nullptr;      // a row per parameter: name, value, standard error, 95 % interval
    QLabel* Residuals = nullptr;        // RMS and largest residual, points
    QLabel* Diagnostics = nullptr;      // one diagnostic a line, or that there are none
    QPushButton* ApplyButton = nullptr; // 入力欄に反映
    QPushButton* CloseButton = nullptr; // 閉じる

signals:
    void ApplyRequested();
};
