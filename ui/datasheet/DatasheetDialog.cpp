/*
 * Collects a module's datasheet values and shows the cell solved from them, or the reason there is
 * none. The solve itself happens elsewhere: the dialog's signals only announce clicks, ReadEntry
 * hands out the inputs, and ShowSolution or ShowRefusal takes the outcome. The constructor builds
 * the widgets, including the table's items, which the result methods then only rewrite. The result
 * area and the states of CopyButton and ApplyButton change together, so that neither button can be
 * pressed without a cell on show. Numbers are read and written with the decimal separator the
 * caller passes in.
 */
#include "ui/datasheet/DatasheetDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "cell/CellParameters.h"
#include "fit/CoefficientUnit.h"
#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "ui/datasheet/DatasheetMessages.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/LocaleNumber.h"

namespace {

using localenumber::WithSeparator;

// The parameter's caption as the window's field is labelled: "Rs [Ω]", "n".
QString Caption(TFitted parameter)
{
    // Both tables hold string views, which need not end in a zero byte, so the length is passed
    // along with the data pointer.
    const std::string_view name = kFittedNames[FittedIndex(parameter)], unit = kFittedUnits[FittedIndex(parameter)];
    const QString caption = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (unit.empty()) return caption;
    // The table spells the unit "ohm" in ASCII; only that one is replaced by its symbol, and other
    // units appear as they are stored.
    return caption + QStringLiteral(" [") +
           (unit == "ohm" ? QStringLiteral("Ω") : QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()))) +
           QStringLiteral("]");
}

// Room for a 17-digit number with its exponent.
constexpr int kFieldWidth = 140;
// Wide enough for a sentence of the result, narrow enough to read.
constexpr int kTextWidth = 380;

// The units of the combo boxes, in their order.
constexpr std::array<TCoefficientUnit, 2> kCoefficientUnits = {TCoefficientUnit::PerKelvin,
                                                               TCoefficientUnit::PercentPerKelvin};

// Two numberings meet here: ParameterValues is indexed by FieldOf, while the names, units, texts
// and table rows of this dialog are indexed by FittedIndex. Going through this function keeps them
// from being mixed up.
double ValueOf(const TCellParameters& cell, TFitted parameter) { return ParameterValues(cell)[FieldOf(parameter)]; }

QLineEdit* AddField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(kFieldWidth);
    return field;
}

// The items must stay in the order of kCoefficientUnits, since ReadUnit turns the chosen index
// straight into a unit: 0 is the `perKelvin` text, 1 is "%/K".
QComboBox* AddUnit(QWidget* parent, const char* name, const QString& perKelvin)
{
    auto* unit = new QComboBox(parent);
    unit->setObjectName(QString::fromLatin1(name));
    unit->addItems({perKelvin, QStringLiteral("%/K")});
    // The unit is the user's choice, never a default: V/K taken for %/K is
    // the field's most common slip.
    unit->setCurrentIndex(-1);
    // Shown only while the index is -1, that is, until the user has picked a unit.
    unit->setPlaceholderText(QStringLiteral("単位を選択"));
    return unit;
}

QLabel* AddText(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The texts hold bare "<" signs, as in "0 < n", and quote messages from elsewhere; plain text
    // keeps QLabel from reading any of it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMinimumWidth(kTextWidth);
    // Selection by mouse gives the label focus on a click but not by Tab, so the keyboard order
    // set in the constructor is unaffected.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The field's text as Run reads a field; the conversion error's box, the
// field focused, and nothing otherwise.
std::optional<double> ReadField(QLineEdit* field, const std::string& separator)
{
    try {
        return ParseNumber(field->text().toStdString(), separator);
    } catch (const std::exception& error) {
        // The box comes first and the focus after it, so that the user returns to the field with
        // its text selected and can type over it.
        appboxes::ShowException(error);
        field->setFocus();
        field->selectAll();
        return std::nullopt;
    }
}

// A coefficient's unit, or the box that asks for one.
std::optional<TCoefficientUnit> ReadUnit(QComboBox* unit, const QString& coefficient)
{
    // An index of -1 is the state AddUnit leaves behind. Past this check the index is 0 or 1, both
    // valid in kCoefficientUnits.
    if (unit->currentIndex() < 0) {
        // Item 0 is the per-kelvin text, so the box names the units of this very field: V/K for
        // βVoc, A/K for αIsc. The "%/K" in the pattern survives arg() because only a % followed by
        // a digit is a place marker.
        appboxes::ShowMessage(
            QStringLiteral("%1 の単位 (%2 または %/K) を選んでください。").arg(coefficient, unit->itemText(0)));
        unit->setFocus();
        return std::nullopt;
    }
    return kCoefficientUnits[static_cast<std::size_t>(unit->currentIndex())];
}

// For the values that may be typed back into fields: the text has enough digits to read back to
// the same double. Infinity has no such text and is shown as a sign, which is why ShowSolution
// refuses to apply it.
QString ValueText(double value, const QString& separator)
{
    return std::isinf(value) ? QStringLiteral("∞") : WithSeparator(RoundTripNumber(value), separator);
}

// For figures that are only read, such as errors and the module's resistances; these digits are
// too few to recover the value.
QString ShortValue(double value, const QString& separator)
{
    return std::isinf(value) ? QStringLiteral("∞") : WithSeparator(ShortText(value), separator);
}

} // namespace

// ShowSolution fills the table from this same function, so what the table shows and what is meant
// for the window's fields cannot drift apart. An infinite Rsh comes out as "∞".
std::array<QString, kFittedCount> CellFieldTexts(const TCellParameters& cell, const QString& decimalSeparator)
{
    std::array<QString, kFittedCount> texts;
    for (const TFitted parameter : kFittedParameters)
        texts[FittedIndex(parameter)] = ValueText(ValueOf(cell, parameter), decimalSeparator);
    return texts;
}

TDatasheetDialog::TDatasheetDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DatasheetDialog"));
    setWindowTitle(QStringLiteral("データシートから求める"));
    // Set before the children are made: they inherit the font, and the table's row height below is
    // measured from it.
    setFont(designfonts::Font(designfonts::kGothic, 12));

    auto* pointsBox = new QGroupBox(QStringLiteral("データシートの値"), this);
    IscEdit = AddField(pointsBox, "IscEdit");
    VocEdit = AddField(pointsBox, "VocEdit");
    ImpEdit = AddField(pointsBox, "ImpEdit");
    VmpEdit = AddField(pointsBox, "VmpEdit");
    CellsEdit = new QSpinBox(pointsBox);
    CellsEdit->setObjectName(QStringLiteral("CellsEdit"));
    // The spin box holds its value within this range, so ReadEntry takes it without a check or an
    // error box of its own.
    CellsEdit->setRange(1, kMostDatasheetCells);
    CellsEdit->setValue(60);
    auto* points = new QFormLayout(pointsBox);
    points->addRow(QStringLiteral("Isc [A]"), IscEdit);
    points->addRow(QStringLiteral("Voc [V]"), VocEdit);
    points->addRow(QStringLiteral("Imp [A]"), ImpEdit);
    points->addRow(QStringLiteral("Vmp [V]"), VmpEdit);
    points->addRow(QStringLiteral("直列セル数"), CellsEdit);

    auto* datumBox = new QGroupBox(QStringLiteral("5 つ目の値"), this);
    CoefficientsChoice = new QRadioButton(QStringLiteral("温度係数"), datumBox);
    CoefficientsChoice->setObjectName(QStringLiteral("CoefficientsChoice"));
    IdealityChoice = new QRadioButton(QStringLiteral("n"), datumBox);
    IdealityChoice->setObjectName(QStringLiteral("IdealityChoice"));
    ShuntChoice = new QRadioButton(QStringLiteral("Rsh [Ω]"), datumBox);
    ShuntChoice->setObjectName(QStringLiteral("ShuntChoice"));
    auto* choices = new QButtonGroup(this);
    // The group makes the three choices exclusive and gives one signal for all of them, which is
    // connected further down.
    for (QRadioButton* choice : {CoefficientsChoice, IdealityChoice, ShuntChoice}) choices->addButton(choice);
    // One choice is checked from the start, and an exclusive group does not let the user uncheck
    // it without checking another. ReadEntry relies on this when it treats "neither n nor Rsh" as
    // the temperature coefficients.
    CoefficientsChoice->setChecked(true);
    BetaEdit = AddField(datumBox, "BetaEdit");
    BetaUnit = AddUnit(datumBox, "BetaUnit", QStringLiteral("V/K"));
    AlphaEdit = AddField(datumBox, "AlphaEdit");
    AlphaUnit = AddUnit(datumBox, "AlphaUnit", QStringLiteral("A/K"));
    IdealityEdit = AddField(datumBox, "IdealityEdit");
    ShuntEdit = AddField(datumBox, "ShuntEdit");
    auto* datum = new QGridLayout(datumBox);
    datum->addWidget(CoefficientsChoice, 0, 0, 1, 3);
    datum->addWidget(new QLabel(QStringLiteral("βVoc"), datumBox), 1, 0, Qt::AlignRight);
    datum->addWidget(BetaEdit, 1, 1);
    datum->addWidget(BetaUnit, 1, 2);
    datum->addWidget(new QLabel(QStringLiteral("αIsc"), datumBox), 2, 0, Qt::AlignRight);
    datum->addWidget(AlphaEdit, 2, 1);
    datum->addWidget(AlphaUnit, 2, 2);
    datum->addWidget(IdealityChoice, 3, 0);
    datum->addWidget(IdealityEdit, 3, 1);
    datum->addWidget(ShuntChoice, 4, 0);
    datum->addWidget(ShuntEdit, 4, 1);

    Conditions = AddText(this, "Conditions");
    // Undoes the minimum width from AddText: this label sits in the input column, which should be
    // as wide as its group boxes ask and wrap the text to fit.
    Conditions->setMinimumWidth(0);
    SolveButton = new QPushButton(QStringLiteral("求める"), this);
    SolveButton->setObjectName(QStringLiteral("SolveButton"));
    // Enter in any field solves.
    SolveButton->setDefault(true);

    ResultBox = new QGroupBox(QStringLiteral("結果"), this);
    Table = new QTableWidget(static_cast<int>(kFittedCount), 2, ResultBox);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setHorizontalHeaderLabels({QStringLiteral("パラメータ"), QStringLiteral("値 (セル 1 個)")});
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons rather than walking its cells.
    Table->setTabKeyNavigation(false);
    Table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const TFitted parameter : kFittedParameters) {
        // The row is the parameter's FittedIndex, and ShowSolution finds its cell by the same
        // index. Both items are created here once; ShowSolution and ClearResult call setText on
        // them without a null check.
        const int row = static_cast<int>(FittedIndex(parameter));
        Table->setItem(row, 0, new QTableWidgetItem(Caption(parameter)));
        Table->setItem(row, 1, new QTableWidgetItem());
    }
    // Rows of one height whatever their text: the table never changes size.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font plus 8 pixels of room: a font 17 pixels high gives rows of 25.
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    // Header, rows and the frame's two edges add up to exactly the table's content, so nothing is
    // cut off though both scroll bars are switched off. The row size must be set before this, as
    // length() sums the rows as they are now.
    Table->setFixedHeight(Table->horizontalHeader()->sizeHint().height() + Table->verticalHeader()->length() +
                          2 * Table->frameWidth());
    Module = AddText(ResultBox, "Module");
    Errors = AddText(ResultBox, "Errors");
    Interval = AddText(ResultBox, "Interval");
    Notes = AddText(ResultBox, "Notes");
    auto* result = new QVBoxLayout(ResultBox);
    result->addWidget(Table);
    result->addWidget(Module);
    result->addWidget(Errors);
    result->addWidget(Interval);
    result->addWidget(Notes);
    result->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    CopyButton = buttons->addButton(QStringLiteral("コピー"), QDialogButtonBox::ActionRole);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    ApplyButton = buttons->addButton(QStringLiteral("入力欄に反映"), QDialogButtonBox::ApplyRole);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    CloseButton = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // Push buttons in a QDialog are auto-default: with the focus on one of these, it would take
    // over from SolveButton as the button Enter presses.
    for (QPushButton* button : {CopyButton, ApplyButton, CloseButton}) button->setAutoDefault(false);

    auto* inputs = new QVBoxLayout;
    inputs->addWidget(pointsBox);
    inputs->addWidget(datumBox);
    inputs->addWidget(Conditions);
    inputs->addWidget(SolveButton, 0, Qt::AlignRight);
    inputs->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs);
    columns->addWidget(ResultBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // The dialog keeps to its layout's size hint: the user cannot resize it, and it adjusts itself
    // when a result makes the labels taller or shorter.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The keyboard goes down the inputs, then through the result to the buttons.
    const std::array<QWidget*, 18> order = {
        IscEdit,     VocEdit,   ImpEdit,     VmpEdit,   CellsEdit,      CoefficientsChoice,
        BetaEdit,    BetaUnit,  AlphaEdit,   AlphaUnit, IdealityChoice, IdealityEdit,
        ShuntChoice, ShuntEdit, SolveButton, Table,     CopyButton,     ApplyButton};
    // Each call places one widget right after its predecessor, so the pairs have to run from first
    // to last for the chain to hold.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    setTabOrder(ApplyButton, CloseButton);

    // Switching the choice toggles two buttons, one off and one on, so the slot runs twice. That
    // does no harm, as it works from the buttons' current state alone.
    connect(choices, &QButtonGroup::buttonToggled, this, &TDatasheetDialog::ChoiceChanged);
    connect(SolveButton, &QPushButton::clicked, this, &TDatasheetDialog::SolveRequested);
    connect(CopyButton, &QPushButton::clicked, this, &TDatasheetDialog::CopyRequested);
    connect(ApplyButton, &QPushButton::clicked, this, &TDatasheetDialog::ApplyRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // CoefficientsChoice was checked before the signal was connected, so the first enabling of the
    // fields has to be asked for.
    ChoiceChanged();
    // Needs the table's items, the four result labels and both buttons to exist, hence its place
    // at the end.
    ClearResult();
    IscEdit->setFocus();
}

// Enables the fields of the checked choice and disables those of the other two. Their texts and
// units are kept, so going back to a choice brings back what was typed.
void TDatasheetDialog::ChoiceChanged()
{
    const bool coefficients = CoefficientsChoice->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{BetaEdit, BetaUnit, AlphaEdit, AlphaUnit})
        field->setEnabled(coefficients);
    IdealityEdit->setEnabled(IdealityChoice->isChecked());
    ShuntEdit->setEnabled(ShuntChoice->isChecked());
}

// Returns a complete entry or nothing: at the first field that fails, the box has been shown and
// the partly filled entry is dropped. Only the texts are judged here. Whether the numbers fit
// together, such as Imp below Isc, is not checked.
std::optional<TDatasheetEntry> TDatasheetDialog::ReadEntry(const QString& decimalSeparator)
{
    const std::string separator = decimalSeparator.toStdString();
    TDatasheetEntry entry;
    // In the order the fields are laid out: the first at fault ends the read.
    for (auto [field, value] : {std::pair{IscEdit, &entry.Isc}, std::pair{VocEdit, &entry.Voc},
                                std::pair{ImpEdit, &entry.Imp}, std::pair{VmpEdit, &entry.Vmp}}) {
        // `value` points into `entry`, so the assignment below fills the member paired with this
        // field.
        const std::optional<double> read = ReadField(field, separator);
        if (!read) return std::nullopt;
        *value = *read;
    }
    entry.cells = CellsEdit->value();
    // Only the checked choice's fields are read. A leftover text in a disabled field, even one
    // that is no number, cannot stop the read.
    if (IdealityChoice->isChecked()) {
        const std::optional<double> n = ReadField(IdealityEdit, separator);
        if (!n) return std::nullopt;
        entry.datum = TIdealityDatum{*n};
    } else if (ShuntChoice->isChecked()) {
        const std::optional<double> Rsh = ReadField(ShuntEdit, separator);
        if (!Rsh) return std::nullopt;
        entry.datum = TShuntDatum{*Rsh};
    } else {
        // Value, then its unit, then the next value: the order of the rows on screen, so the user
        // is led to the topmost gap first.
        const std::optional<double> beta = ReadField(BetaEdit, separator);
        if (!beta) return std::nullopt;
        const std::optional<TCoefficientUnit> betaUnit = ReadUnit(BetaUnit, QStringLiteral("βVoc"));
        if (!betaUnit) return std::nullopt;
        const std::optional<double> alpha = ReadField(AlphaEdit, separator);
        if (!alpha) return std::nullopt;
        const std::optional<TCoefficientUnit> alphaUnit = ReadUnit(AlphaUnit, QStringLiteral("αIsc"));
        if (!alphaUnit) return std::nullopt;
        TTemperatureCoefficients coefficients;
        // Each coefficient is passed with the quantity its percentage refers to, Voc for βVoc and
        // Isc for αIsc. Both were read in the loop above, so the four points must be read before
        // the datum.
        coefficients.betaVoc = CoefficientPerKelvin(*beta, *betaUnit, entry.Voc);
        coefficients.alphaIsc = CoefficientPerKelvin(*alpha, *alphaUnit, entry.Isc);
        entry.datum = coefficients;
    }
    return entry;
}

void TDatasheetDialog::SetConditions(const QString& text) { Conditions->setText(text); }

// Replaces the table's values and the texts of all four labels, so an earlier result or refusal
// leaves nothing behind and no ClearResult is needed first.
void TDatasheetDialog::ShowSolution(const TDatasheet& given, const TDatasheetSolution& solution,
                                    const QString& decimalSeparator)
{
    const QString& separator = decimalSeparator;
    const std::array<QString, kFittedCount> texts = CellFieldTexts(solution.cell, separator);
    for (const TFitted parameter : kFittedParameters)
        Table->item(static_cast<int>(FittedIndex(parameter)), 1)->setText(texts[FittedIndex(parameter)]);

    // The module's resistances stand apart from the table, which holds those of a single cell. All
    // texts go into one arg() call, which fills the markers in one pass and never rescans an
    // inserted text.
    Module->setText(QStringLiteral("モジュール (%1 セル直列): Rs = %2 Ω、Rsh = %3 Ω")
                        .arg(QString::number(solution.cells), ShortValue(solution.moduleRs, separator),
                             ShortValue(solution.moduleRsh, separator)));

    QStringList errors;
    // The index serves both as condition and as position in `errors`, so the enumeration has to
    // count up from 0 in the order of that array.
    for (std::size_t i = 0; i < kDatasheetConditionCount; ++i) {
        errors << QStringLiteral("%1: %2").arg(datasheetmessages::ConditionName(static_cast<TDatasheetCondition>(i)),
                                               ShortValue(solution.errors[i], separator));
    }
    QString errorText = QStringLiteral("再現誤差 (相対、厳密なモデル): ") + errors.join(QStringLiteral("、"));
    // Present only for some solutions; without it the label keeps its single line.
    if (solution.coefficients) {
        const TCoefficientCheck& c = *solution.coefficients;
        errorText += QStringLiteral("\nモデルの温度係数: βVoc = %1 V/K (誤差 %2)、αIsc = %3 A/K (誤差 %4)")
                         .arg(ShortValue(c.betaVoc, separator), ShortValue(c.betaError, separator),
                              ShortValue(c.alphaIsc, separator), ShortValue(c.alphaError, separator));
    }
    Errors->setText(errorText);

    const TIdealityInterval& n = solution.ideality;
    // An unbounded interval has no upper figure worth showing, so `high` is written only when a
    // resistance reaches its limit there.
    Interval->setText(n.end == TIdealityEnd::Unbounded
                          ? QStringLiteral("解のある n: 0 < n (%1)").arg(datasheetmessages::IdealityEndText(n.end))
                          : QStringLiteral("解のある n: 0 < n ≤ %1 (そこで %2)")
                                .arg(ShortValue(n.high, separator), datasheetmessages::IdealityEndText(n.end)));

    // What the window makes of the cell: no field takes an infinite Rsh,
    // and Run refuses what its rules refuse.
    QString note;
    // Decides ApplyButton at the end. A cell that ValidateParameters refuses may still be applied,
    // with the reason shown as a warning; only an Rsh that is not finite rules it out.
    const bool applicable = std::isfinite(solution.cell.Rsh);
    if (!applicable) {
        note = QStringLiteral("Rsh が無限大のため、入力欄に反映できません。");
    } else if (const std::optional<std::string> refused = ValidateParameters(solution.cell)) {
        note = QStringLiteral("入力欄に反映できますが、このままでは実行できません: %1")
                   .arg(QString::fromStdString(*refused));
    } else {
        // The shortest text that reads back to the same number, so an input of 0.1 is echoed as
        // 0.1 and not as 0.10000000000000001.
        note = QStringLiteral("Isc %1 A、Voc %2 V、Imp %3 A、Vmp %4 V を満たすセルです。")
                   .arg(WithSeparator(ShortestNumber(given.Isc), separator),
                        WithSeparator(ShortestNumber(given.Voc), separator),
                        WithSeparator(ShortestNumber(given.Imp), separator),
                        WithSeparator(ShortestNumber(given.Vmp), separator));
    }
    Notes->setText(note);
    ResultBox->setEnabled(true);
    CopyButton->setEnabled(true);
    // Copying needs no finite Rsh, so CopyButton may be enabled while this one is not.
    ApplyButton->setEnabled(applicable);
}

// The reason goes into Notes, the label that otherwise says what the window makes of the cell.
void TDatasheetDialog::ShowRefusal(const TDatasheetRefusal& refusal, const QString& decimalSeparator)
{
    // Must come before the text is set, since it empties Notes too. It also disables both buttons,
    // so that an older cell cannot be copied or applied under a refusal.
    ClearResult();
    Notes->setText(datasheetmessages::CannotSolveText(refusal, decimalSeparator));
    ResultBox->setEnabled(true);
}

// Empties the value column and leaves the parameter names. The inputs, Conditions and the enabled
// state of ResultBox are not touched.
void TDatasheetDialog::ClearResult()
{
    for (int row = 0; row < Table->rowCount(); ++row) Table->item(row, 1)->setText(QString());
    for (QLabel* label : {Module, Errors, Interval, Notes}) label->clear();
    CopyButton->setEnabled(false);
    ApplyButton->setEnabled(false);
}
