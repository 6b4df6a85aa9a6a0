#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <string>

#include "fit/FitSummary.h"
#include "report/OutputFormat.h"

class QLabel;
class QPushButton;
class QTableWidget;

// What the dialog says of the curve besides the fit.
struct TFitNotes {
    QString source;       // the file's name, or 貼り付けたデータ
    bool flipped = false; // read with the other sign
    QString decimalSeparator;
    QString saveFolder; // where 保存... starts; empty for the working folder
};

// The texts 入力欄に反映 types into the fields of Jo, Jph, Rs, Rsh and n, in
// that order: each estimate's ShownValue (the value, or the bound of one the
// data do not determine) with 17 significant digits and the locale's decimal
// separator, so that the fields read back to exactly those doubles.
std::array<QString, kFittedCount> FittedFieldTexts(const TFitSummary& summary, const QString& decimalSeparator);

// The report's format for a file name: csv for *.csv, json for *.json (either
// case), text for any other name.
TOutputFormat ReportFormatOf(const QString& path);

// フィットの結果: the five parameters (the value as 入力欄に反映 types it, the
// standard error and the 95 % interval), for a module one cell's and then the
// module's Rs and Rsh; the RMS and largest residual, the number of points;
// Voc, Isc, Pmax and FF from the data and from the fitted model side by
// side, with a note on each that is missing; and every diagnostic of the fit
// in Japanese (the sign flip, repeated voltages, undetermined parameters with
// their bounds, an n the window refuses, residuals that keep one sign, a dark
// curve). Buttons コピー (the whole report on the clipboard, as lumetta-fit
// prints it), 保存... (the report as text, csv or json, by the name's
// extension, through lumetta-fit's writers, saved atomically), 入力欄に反映
// and 閉じる. Not modal: the window stays in use. Deletes itself when closed.
class TFitResultDialog : public QDialog {
    Q_OBJECT

public:
    TFitResultDialog(const TFitSummary& summary, const TFitCheck& check, const TFitNotes& notes, QWidget* parent);

    // The report exactly as lumetta-fit writes it for the same points, S, T
    // and cells in `format`.
    std::string Report(TOutputFormat format) const;
    // The report in the format ReportFormatOf(path) names, at `path`; false
    // after the warning box, with no file left under that name.
    bool SaveReport(const QString& path);

    QTableWidget* Table = nullptr;      // a row per parameter: name, value, standard error, 95 % interval
    QTableWidget* Figures = nullptr;    // a row per figure: name, data, fit
    QLabel* FigureNotes = nullptr;      // why a figure is missing, one a line; hidden when none is
    QLabel* Residuals = nullptr;        // RMS and largest residual, points
    QLabel* Diagnostics = nullptr;      // one diagnostic a line, or that there are none
    QPushButton* CopyButton = nullptr;  // コピー
    QPushButton* SaveButton = nullptr;  // 保存...
    QPushButton* ApplyButton = nullptr; // 入力欄に反映
    QPushButton* CloseButton = nullptr; // 閉じる

signals:
    void ApplyRequested();
    // A report was saved at `path`.
    void ReportSaved(const QString& path);

private:
    void CopyReport();
    void ChooseReportFile();

    TFitSummary summary_;
    TFitCheck check_;
    QString saveFolder_;
};
