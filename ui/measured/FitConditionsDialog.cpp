/*
 * Asks for the area, the temperature and the number of cells in series for a fit, starting from
 * what the caller passes in. The fit button leads through the button box to accept(), which reads
 * the texts, then checks the numbers, and closes the dialog only when both steps succeed. A
 * failure shows a box and leaves the dialog open with a field selected for correction.
 */
#include "ui/measured/FitConditionsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "numbertext/NumberText.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/desktop/DesignFonts.h"

namespace {

// The window's fields are 121 px wide; these take the same texts.
constexpr int kFieldWidth = 121;

// A cell every rule takes but for the area and temperature given, so that
// only their rules can fail, with 実行's messages.
TCellParameters CellWith(double S, double T) { return {S, 0, 0, 0, 1, 1, T}; }

// Adds a captioned row with the edit and its unit held to the left by the stretch. The edit and
// the unit label are children of `parent`, which deletes them; the returned pointer owns nothing.
QLineEdit* AddField(QFormLayout* form, const QString& caption, const QString& unit, const QString& text,
                    const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(kFieldWidth);
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(new QLabel(unit, parent));
    row->addStretch();
    form->addRow(caption, row);
    return edit;
}

} // namespace

TFitConditionsDialog::TFitConditionsDialog(const QString& areaText, const QString& temperatureText, int cells,
                                           const QString& decimalSeparator, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      separator_(decimalSeparator)
{
    setObjectName(QStringLiteral("FitConditionsDialog"));
    setWindowTitle(QStringLiteral("フィットの条件"));
    setModal(true);
    setFont(designfonts::Font(designfonts::kGothic, 12));

    auto* form = new QFormLayout;
    AreaEdit = AddField(form, QStringLiteral("S ="), QStringLiteral("[cm^2]"), areaText, "AreaEdit", this);
    TemperatureEdit =
        AddField(form, QStringLiteral("T ="), QStringLiteral("[K]"), temperatureText, "TemperatureEdit", this);
    CellsEdit = new QSpinBox(this);
    CellsEdit->setObjectName(QStringLiteral("CellsEdit"));
    CellsEdit->setRange(1, kMostCellsInSeries);
    // A count outside the range starts at the nearer end: 0 becomes 1.
    CellsEdit->setValue(std::clamp(cells, 1, kMostCellsInSeries));
    CellsEdit->setFixedWidth(kFieldWidth);
    form->addRow(QStringLiteral("直列セル数 ="), CellsEdit);

    auto* hint = new QLabel(QStringLiteral("モジュールの曲線なら、直列につないだセルの数を入れてください。\n"
                                           "フィットはセル 1 個の値を求めます。"),
                            this);
    hint->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    FitButton = buttons->addButton(QStringLiteral("フィット"), QDialogButtonBox::AcceptRole);
    FitButton->setObjectName(QStringLiteral("FitButton"));
    // As the default button it is also pressed by Enter in a field, so the keyboard passes through
    // the same checks in accept().
    FitButton->setDefault(true);
    CancelButton = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFitConditionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The count starts focused and selected, so that typing replaces it at once.
    CellsEdit->setFocus();
    CellsEdit->selectAll();
}

void TFitConditionsDialog::accept()
{
    const std::string separator = separator_.toStdString();
    TFitGiven given;
    given.cells = CellsEdit->value();
    // As 実行 reads its fields: S before T, and the first text that is not
    // a number ends the command with its box.
    QLineEdit* reading = AreaEdit;
    // `reading` moves on to the temperature only after the area has parsed, so in the handler it
    // still points at the field whose text threw.
    try {
        given.S = ParseNumber(AreaEdit->text().toStdString(), separator);
        reading = TemperatureEdit;
        given.T = ParseNumber(TemperatureEdit->text().toStdString(), separator);
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
        reading->setFocus();
        reading->selectAll();
        return;
    }
    // Reached only with two parsed numbers; a message here means that a number breaks a rule, not
    // that a text is unreadable.
    if (const std::optional<std::string> message = ValidateParameters(CellWith(given.S, given.T))) {
        appboxes::ShowMessage(QString::fromStdString(*message));
        // The message does not say which field it is about, so the temperature is checked again
        // beside an area of 1. A message this time puts the fault on the temperature; none leaves
        // only the area to blame. This relies on 1 being an area the rules accept.
        QLineEdit* broken = ValidateParameters(CellWith(1, given.T)) ? TemperatureEdit : AreaEdit;
        broken->setFocus();
        broken->selectAll();
        return;
    }
    // Stored only after every check, so a failed attempt or a cancel leaves the earlier conditions
    // in place. The base class is named in the next call because a plain accept() would start this
    // method again.
    given_ = given;
    QDialog::accept();
}
