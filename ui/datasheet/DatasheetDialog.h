#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "fit/Datasheet.h"
#include "fit/FittedParameters.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// What the dialog's fields give: a module's datasheet without S and T,
// which come from the window's fields.
struct TDatasheetEntry {
    double Isc = 0, Voc = 0, Imp = 0, Vmp = 0; // [A], [V]
    int cells = 1;
    TFifthDatum datum;
};

// The texts 入力欄に反映 types into the fields of Jo, Jph, Rs, Rsh and n, in
// that order: 17 significant digits with the locale's decimal separator, so
// that the fields read back to exactly the cell found.
std::array<QString, kFittedCount> CellFieldTexts(const TCellParameters& cell, const QString& decimalSeparator);

// データシートから求める: Isc [A], Voc [V], Imp [A], Vmp [V] and 直列セル数,
// and the fifth datum chosen as 温度係数 (βVoc and αIsc, each with its unit
// chosen from V/K or %/K, A/K or %/K: none is assumed), n or Rsh [Ω], with
// only the chosen datum's fields in use. 求める asks for a solve; the result
// shows below the fields as フィットの結果 shows a fit's: one cell's five
// parameters (the values 入力欄に反映 types), the module's Rs and Rsh, the
// relative error of each condition on the exact model, the interval of n
// with a physical cell, and what the window cannot take of the cell; or the
// reason, in Japanese, why there is no cell. Buttons コピー (the result as
// lumetta-fit's text), 入力欄に反映 and 閉じる. Not modal: the window stays in
// use. Closing hides it with its fields as they were typed.
class TDatasheetDialog : public QDialog {
    Q_OBJECT

public:
    explicit TDatasheetDialog(QWidget* parent);

    // The fields read as the window reads its own (ParseNumber with
    // `decimalSeparator`), the datum's fields only; nothing after the box
    // that says what is wrong (the conversion error of a text that is not a
    // number, or a unit not chosen) has been shown and closed, with the
    // field at fault focused and selected.
    std::optional<TDatasheetEntry> ReadEntry(const QString& decimalSeparator);

    // "S = 0,5 cm^2、T = 298,15 K": what the solve takes from the window.
    void SetConditions(const QString& text);
    // Shows a cell found for `given`, or the reason there is none; Clear()
    // shows neither. 入力欄に反映 and コピー are enabled with a cell only.
    void ShowSolution(const TDatasheet& given, const TDatasheetSolution& solution, const QString& decimalSeparator);
    void ShowRefusal(const TDatasheetRefusal& refusal, const QString& decimalSeparator);
    void ClearResult();

    QLineEdit* IscEdit = nullptr;
    QLineEdit* VocEdit = nullptr;
    QLineEdit* ImpEdit = nullptr;
    QLineEdit* VmpEdit = nullptr;
    QSpinBox* CellsEdit = nullptr;
    QRadioButton* CoefficientsChoice = nullptr; // 温度係数
    QRadioButton* IdealityChoice = nullptr;     // n
    QRadioButton* ShuntChoice = nullptr;        // Rsh
    QLineEdit* BetaEdit = nullptr;
    QComboBox* BetaUnit = nullptr; // V/K, %/K; none chosen at first
    QLineEdit* AlphaEdit = nullptr;
    QComboBox* AlphaUnit = nullptr; // A/K, %/K; none chosen at first
    QLineEdit* IdealityEdit = nullptr;
    QLineEdit* ShuntEdit = nullptr;
    QLabel* Conditions = nullptr;
    QPushButton* SolveButton = nullptr; // 求める
    QGroupBox* ResultBox = nullptr;
    QTableWidget* Table = nullptr; // a row per parameter: name, value
    QLabel* Module = nullptr;      // the module's Rs and Rsh
    QLabel* Errors = nullptr;      // the reproduction errors
    QLabel* Interval = nullptr;    // the interval of n
    QLabel* Notes = nullptr;       // the refusal, or what the window cannot take
    QPushButton* CopyButton = nullptr;
    QPushButton* ApplyButton = nullptr; // 入力欄に反映
    QPushButton* CloseButton = nullptr; // 閉じる

signals:
    void SolveRequested();
    void ApplyRequested();
    void CopyRequested();

private:
    void ChoiceChanged();
};
