#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "cell/ParameterFields.h"
#include "cell/SweepFigures.h"
#include "cell/SweepRecord.h"
#include "ui/RunCoverage.h"
#include "ui/datasheet/DatasheetCell.h"
#include "ui/desktop/FileDrop.h"
#include "ui/mainchart/ChartComparison.h"
#include "ui/mainchart/ChartToolTip.h"
#include "ui/measured/MeasuredCurve.h"
#include "ui/measured/MeasuredFit.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class TChart;
class QPoint;
class TFastLineSeries;

// The main window: seven input fields, seven result fields, the Run and
// Clear buttons, the I-V chart, the progress bar and the menu. It is also the
// presenter of a sweep. Form controls are children of the central widget,
// so their geometry is relative to the client area below the menu bar.
//
// Beyond the design: F10 opens the first menu (Alt still marks the menu
// bar), Ctrl+Q quits, Enter presses a focused button, the window never
// shrinks below its designed client area, and a right click on the chart (or
// the Menu key or Shift+F10 once a click has given it the focus) opens a
// menu that copies or saves the chart and the last Run's points and figures.
// Off the designed view, the chart's axes cross at zero (MainChartDesign.h).
// A measured curve comes in through the chart menu, a file dropped anywhere
// on the window, or `lumetta FILE` (TMeasuredCurve), and is fitted through
// the chart menu (TMeasuredFit). データシートから求める... in the same menu
// finds a cell from a module's datasheet and draws the module's curve
// (TDatasheetCell).
//
// The form only wires what the rooms below it make, each a library that
// knows nothing of the rooms above it or beside it: ui/measured/ (the
// measured curve, its fit, the fitted curve, the result dialog and the fit's
// Japanese texts), ui/datasheet/ (a datasheet's cell, its dialog and its
// Japanese texts) and ui/mainchart/ (the chart's design and views, its
// tooltip, pictures and the Run's tables, the comparison of kept curves),
// both built on ui/desktop/ (boxes, fonts, icon, translations, files, the
// locale's numbers) and ui/chart/ (the chart widget). So a changed measured
// curve is named in the tooltip and framed here (MeasuredCurveChanged), the
// fitted curve kept in view (FittedCurveChanged), and the chart's legend,
// which names every curve shown (実行, 測定データ, フィット曲線, a datasheet's
// curve, kept curves), shown while more than one of them holds points
// (UpdateLegend): with the Run alone the chart is as designed.
//
// A result field that a Run leaves blank because its search reached the
// 0.01 A bound (TRunCoverage) says so in its tooltip; the texts stay as
// designed.
class TForm1 : public QMainWindow, public TFigureListener {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The locale's decimal separator, "." when the locale gives none. Read at
    // creation and again whenever the locale changes.
    QString DecimalSeparator() const { return decimalSeparator_; }

    // The figures and points of the last Run, empty after Clear or a Run
    // that ended before the sweep.
    const TSweepRecord& LastRun() const { return lastRun_; }

    // The chart as PNG (any name but *.svg) or SVG at `path`; false after
    // showing the failure box, with no file left under that name.
    bool SaveChartImage(const QString& path);
    // The last Run as lumetta-sweep's csv at `path`; as SaveChartImage.
    bool SaveRunCsv(const QString& path);
    // Every series the chart shows, as one csv table; as SaveChartImage.
    bool SaveShownCsv(const QString& path);

    // Kept curves, the power curve, key points and the log current axis,
    // with their menu items.
    TChartComparison& Comparison() { return *comparison_; }

    // The chart's tooltip, which says how to zoom, pan and open the menu.
    TChartToolTip& ChartToolTip() { return *chartToolTip_; }

    // The measured curve shown over the model, and its fit.
    TMeasuredCurve& MeasuredCurve() { return *measuredCurve_; }
    TMeasuredFit& MeasuredFit() { return *measuredFit_; }
    // The cell found from a datasheet, its dialog and its curve.
    TDatasheetCell& DatasheetCell() { return *datasheetCell_; }

    // Opens the measured curve the program's arguments name (`lumetta
    // FILE`), if any; a box for a file that cannot be read comes once the
    // window shows.
    void OpenArguments(const QStringList& arguments);

    void OnProgress(int position) override;
    void OnPoint(double V, double I) override;
    void OnFigure(TFigure figure, double value) override;

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    TChart* Chart1 = nullptr;
    TFastLineSeries* Series1 = nullptr;

    // Inputs S [cm^2], Jo [A/cm^2], Jph [A/cm^2], Rs [Ω], Rsh [Ω], n, T [K].
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    // Results Voc [V], Isc [A], Pmax [W], FF, u [%], Roc [Ω], Rsc [Ω].
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr;
    QLineEdit* Edit13 = nullptr;
    QLineEdit* Edit14 = nullptr;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label14 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* Label24 = nullptr;
    QLabel* Label25 = nullptr;
    QLabel* Label26 = nullptr;

    QPushButton* Button1 = nullptr; // Run
    QPushButton* Button2 = nullptr; // Clear
    QProgressBar* ProgressBar1 = nullptr;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* ver1 = nullptr;

    // The chart's context menu.
    QMenu* ChartMenu = nullptr;
    QAction* CopyChartImage1 = nullptr;
    QAction* SaveChartImage1 = nullptr;
    QAction* SaveRunCsv1 = nullptr;
    QAction* CopyRunTable1 = nullptr;
    QAction* ShowAll1 = nullptr;
    QAction* DesignAxes1 = nullptr;
    QAction* OpenMeasured1 = nullptr;
    QAction* PasteMeasured1 = nullptr;
    QAction* FitMeasured1 = nullptr;
    QAction* ClearMeasured1 = nullptr;
    QAction* Datasheet1 = nullptr;
    QAction* ClearDatasheet1 = nullptr;

public slots:
    void Button1Click();
    void Button2Click();
    void Exit1Click();
    void ver1Click();

    void ChartMenuRequested(const QPoint& pos);
    void CopyChartImage1Click();
    void SaveChartImage1Click();
    void SaveRunCsv1Click();
    void CopyRunTable1Click();
    void ShowAll1Click();
    void DesignAxes1Click();
    void OpenMeasured1Click();
    void PasteMeasured1Click();
    void FitMeasured1Click();
    void ClearMeasured1Click();
    void Datasheet1Click();
    void ClearDatasheet1Click();
    void SaveShownCsv1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetUpChart();
    void SetUpChartMenu();
    void SetUpKeyboard();
    // Ctrl+Q on `window` (this one or one of its dialogs) quits as 終了 does.
    void AddQuitShortcut(QWidget& window);
    void SetUpMeasuredCurve();
    void SetUpDatasheet();
    // Names the measured curve in the tooltip, or takes its line away, and
    // frames a new curve.
    void MeasuredCurveChanged();
    // Frames the measured points and the fitted curve when the fitted curve
    // leaves the view.
    void FittedCurveChanged();
    // Shows the view of the measured points and the fitted curve, with 5 %
    // of their span free on every side, as 全体を表示 leaves it.
    void FrameMeasuredCurve();
    // The legend while more than one kind of series holds points.
    void UpdateLegend();
    // Run's work once the chart is emptied: read, validate, sweep. Returns
    // what it read, once read (a kept curve is named by it).
    std::optional<TParameterValues> RunFields();
    // Says in each result field's tooltip whether the last Run left it blank
    // by its search's bound.
    void ExplainBlankResults();
    // Takes the keyboard to the menu bar at its first menu.
    void ActivateMenuBar();
    // The decimal separator for the fields, both separators for the chart.
    void ReadLocaleSeparators();
    bool SaveFile(const QString& path, const QByteArray& contents);
    // S, Jo, Jph, Rs, Rsh, n, T, in the order they are read.
    std::array<QLineEdit*, kParameterCount> InputFields() const;
    // The result field of each figure, in TFigure order.
    std::array<QLineEdit*, kFigureCount> ResultFields() const;
    void BlankResults();

    std::optional<TChartToolTip> chartToolTip_;  // set once the chart exists
    std::optional<TChartComparison> comparison_; // set with the chart's menu
    std::optional<TMeasuredCurve> measuredCurve_;
    std::optional<TMeasuredFit> measuredFit_;
    std::optional<TDatasheetCell> datasheetCell_;
    std::optional<TFileDrop> fileDrop_; // set once every control exists
    QString decimalSeparator_ = QStringLiteral(".");
    TSweepRecord lastRun_;
    TRunCoverage runCoverage_; // of the last Run
    QString saveFolder_;       // where the last save went
};

extern TForm1* Form1;
