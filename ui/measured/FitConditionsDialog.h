#pragma once

#include <QDialog>
#include <QString>

#include "fit/CurveFit.h"

class QLineEdit;
class QPushButton;
class QSpinBox;

// The most cells in series a fit takes, as lumetta-fit --cells does.
inline constexpr int kMostCellsInSeries = 10000;

// フィットの条件: what the fit takes as known, asked before it runs: the area
// S [cm^2] and temperature T [K], typed as in the window's fields (their
// texts come from there), and 直列セル数, the cells in series the curve was
// measured on (1 to kMostCellsInSeries). フィット reads S, then T, exactly as
// 実行 reads its fields, with the same boxes: the first that is not a number
// shows the exception box, then the first rule broken the message box, and
// the dialog stays open with that field selected. Only a valid S and T close
// it, with Given() holding what was typed. キャンセル and Esc close it and
// fit nothing. Modal.
class TFitConditionsDialog : public QDialog {
    Q_OBJECT

public:
    // `areaText` and `temperatureText` as the window's fields hold them;
    // `cells` within 1 ... kMostCellsInSeries; numbers use `decimalSeparator`.
    TFitConditionsDialog(const QString& areaText, const QString& temperatureText, int cells,
                         const QString& decimalSeparator, QWidget* parent);

    // S, T and the cells, once フィット has closed the dialog.
    const TFitGiven& Given() const { return given_; }

    QLineEdit* AreaEdit = nullptr;        // S
    QLineEdit* TemperatureEdit = nullptr; // T
    QSpinBox* CellsEdit = nullptr;        // 直列セル数
    QPushButton* FitButton = nullptr;     // フィット
    QPushButton* CancelButton = nullptr;  // キャンセル

public slots:
    // フィット: closes the dialog only when S and T are read and valid.
    void accept() override;

private:
    QString separator_;
    TFitGiven given_;
};
