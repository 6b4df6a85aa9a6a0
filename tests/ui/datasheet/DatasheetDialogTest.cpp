// データシートから求める... in the window: the dialog's fields read as the
// window's fields are, S and T validated as Run validates them, a real
// 60-cell module solved by each fifth datum and typed into the fields
// (undoably) and run, refusals in Japanese, the module's curve and points on
// the chart, and the dialog worked from the keyboard.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "numbertext/NumberText.h"
#include "tests/support/ChartPixels.h"
#include "tests/support/RowName.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"
#include "ui/datasheet/DatasheetCell.h"
#include "ui/datasheet/DatasheetDialog.h"

namespace {

using chartpixels::CountOf;
using charttest::PrintTo;

// A real module of the CEC library (1Soltech 1STH-FRL-4H-245-M60-BLK): 60
// cells, at 25 °C.
constexpr double kIsc = 8.81, kVoc = 38.3, kImp = 8.06, kVmp = 30.2;
constexpr double kBetaVoc = -0.13635;  // [V/K]
constexpr double kAlphaIsc = 0.006167; // [A/K]

// The dark green of the datasheet's curve and markers.
constexpr QRgb kDatasheetGreen = qRgb(0, 128, 0);

// Opens the dialog from the window's menu and fills in the module's data, with T at 298.15 K, the
// 25 °C the data hold for. The two coefficient units are left as the dialog has them, so a test
// that reads the coefficients has to choose them first.
class DatasheetDialogTest : public TShownWindowTest {
protected:
    void SetUp() override
    {
        TShownWindowTest::SetUp();
        form.Edit7->setText(Number(298.15));
        form.Datasheet1->trigger();
        dialog = form.DatasheetCell().Dialog();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests may use the
        // pointer without checking it.
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        dialog->IscEdit->setText(Number(kIsc));
        dialog->VocEdit->setText(Number(kVoc));
        dialog->ImpEdit->setText(Number(kImp));
        dialog->VmpEdit->setText(Number(kVmp));
        dialog->CellsEdit->setValue(60);
        dialog->BetaEdit->setText(Number(kBetaVoc));
        dialog->AlphaEdit->setText(Number(kAlphaIsc));
    }

    // `value` as a user of this locale types it.
    QString Number(double value) const
    {
        // The shortest text that reads back as the same double, so that later checks may compare
        // for equality. The decimal point is then changed to the window's separator.
        return QString::number(value, 'g', QLocale::FloatingPointShortest).replace(u'.', form.DecimalSeparator());
    }

    // Index 0 stands for V/K and A/K, 1 for %/K, and −1 for no choice made.
    void ChooseVoltsAndAmperes() const
    {
        dialog->BetaUnit->setCurrentIndex(0);
        dialog->AlphaUnit->setCurrentIndex(0);
    }

    // Returns the boxes that came up while solving. An empty list means that the entries could be
    // read, not that a cell was found: a refusal by the solver is written in the dialog's notes
    // instead.
    std::vector<TBox> Solve() const { return PressAndReadBoxes(dialog->SolveButton); }

    // The counterpart of Number: reads a field with the window's separator.
    double FieldValue(QLineEdit* field) const
    {
        return ParseNumber(field->text().toStdString(), form.DecimalSeparator().toStdString());
    }

    TDatasheetDialog* dialog = nullptr;
};

// The first of the fields or boxes at fault ends the read with the box Run
// shows for the same text, on that field.
struct TBadEntryRow {
    const char* name;
    // Makes one entry wrong after the others have been set to valid ones.
    std::function<void(TForm1&, TDatasheetDialog&)> spoil;
    // Whether the box is of the kind shown for an exception, as for text that is no number, or a
    // plain message.
    bool exceptionBox;
    const char* textPart;                               // UTF-8
    std::function<QWidget*(TDatasheetDialog&)> focused; // null: the window's field, not the dialog's
};

class DatasheetBadEntryTest : public DatasheetDialogTest, public ::testing::WithParamInterface<TBadEntryRow> {};

// Starts from valid entries, so that the spoiled one is the only fault. It expects exactly one
// box, no cell, an empty curve and nothing to apply.
TEST_P(DatasheetBadEntryTest, ShowsTheBoxAndFindsNoCell)
{
    const TBadEntryRow& row = GetParam();
    ChooseVoltsAndAmperes();
    row.spoil(form, *dialog);
    const std::vector<TBox> boxes = Solve();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].exceptionBox, row.exceptionBox);
    EXPECT_TRUE(boxes[0].text.contains(QString::fromUtf8(row.textPart))) << boxes[0].text.toStdString();
    EXPECT_FALSE(form.DatasheetCell().Shown());
    EXPECT_FALSE(dialog->ApplyButton->isEnabled());
    EXPECT_EQ(form.DatasheetCell().Curve().Count(), 0);
    // An empty function converts to false: for a field of the window there is no focus in the
    // dialog to check.
    if (row.focused) {
        EXPECT_EQ(dialog->focusWidget(), row.focused(*dialog));
    }
}

// Text that is no number brings up the exception box, while an unchosen unit and a temperature of
// 0 bring a plain message. The last two rows spoil the window's own S and T, which Solve reads
// too, so they name no widget of the dialog.
const TBadEntryRow kBadEntryRows[] = {
    {"IscNotANumber", [](TForm1&, TDatasheetDialog& d) { d.IscEdit->setText(QStringLiteral("8.8A")); }, true, "8.8A",
     [](TDatasheetDialog& d) -> QWidget* { return d.IscEdit; }},
    {"VmpEmpty", [](TForm1&, TDatasheetDialog& d) { d.VmpEdit->clear(); }, true, "",
     [](TDatasheetDialog& d) -> QWidget* { return d.VmpEdit; }},
    {"BetaUnitNotChosen", [](TForm1&, TDatasheetDialog& d) { d.BetaUnit->setCurrentIndex(-1); }, false,
     "βVoc の単位 (V/K または %/K) を選んでください", [](TDatasheetDialog& d) -> QWidget* { return d.BetaUnit; }},
    {"AlphaUnitNotChosen", [](TForm1&, TDatasheetDialog& d) { d.AlphaUnit->setCurrentIndex(-1); }, false,
     "αIsc の単位 (A/K または %/K) を選んでください", [](TDatasheetDialog& d) -> QWidget* { return d.AlphaUnit; }},
    {"ChosenIdealityNotANumber",
     [](TForm1&, TDatasheetDialog& d) {
         // The ideality field is read only while its choice is taken, so the choice has to be set
         // for the bad text to matter.
         d.IdealityChoice->setChecked(true);
         d.IdealityEdit->setText(QStringLiteral("n"));
     },
     true, "n", [](TDatasheetDialog& d) -> QWidget* { return d.IdealityEdit; }},
    {"WindowAreaNotANumber", [](TForm1& f, TDatasheetDialog&) { f.Edit1->setText(QStringLiteral("x")); }, true, "x",
     nullptr},
    {"WindowTemperatureZero", [](TForm1& f, TDatasheetDialog&) { f.Edit7->setText(QStringLiteral("0")); }, false, "T",
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(Rows, DatasheetBadEntryTest, ::testing::ValuesIn(kBadEntryRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Presses Solve and then Run on the same bad S and compares the two boxes in kind and in text. The
// values tried are text that is no number, zero and a negative number.
TEST_F(DatasheetDialogTest, TheWindowsFieldsAreRefusedWithRunsOwnBoxes)
{
    ChooseVoltsAndAmperes();
    for (const char* S : {"x", "0", "-1"}) {
        form.Edit1->setText(QString::fromUtf8(S));
        const std::vector<TBox> solveBoxes = Solve();
        const std::vector<TBox> runBoxes = PressRun(form);
        ASSERT_EQ(solveBoxes.size(), 1u) << S;
        ASSERT_EQ(runBoxes.size(), 1u) << S;
        EXPECT_EQ(solveBoxes[0].exceptionBox, runBoxes[0].exceptionBox) << S;
        EXPECT_EQ(solveBoxes[0].text, runBoxes[0].text) << S;
    }
}

// The text in the βVoc field is no number and would bring up a box if it were read. With ideality
// chosen instead, solving goes through, and the given n comes back in the cell.
TEST_F(DatasheetDialogTest, TheFieldsOfADatumNotChosenAreNotRead)
{
    dialog->IdealityChoice->setChecked(true);
    dialog->IdealityEdit->setText(Number(1.2));
    dialog->BetaEdit->setText(QStringLiteral("not read"));
    EXPECT_FALSE(dialog->BetaEdit->isEnabled());
    EXPECT_TRUE(Solve().empty());
    ASSERT_TRUE(form.DatasheetCell().Shown());
    EXPECT_DOUBLE_EQ(form.DatasheetCell().Solution()->cell.n, 1.2);
}

// Each fifth datum of the same module, the coefficients in both units.
struct TFifthDatumRow {
    const char* name;
    // The second argument formats a number as Number does: the rows stand outside the fixture and
    // cannot call its member themselves.
    std::function<void(TDatasheetDialog&, const std::function<QString(double)>&)> choose;
};

class DatasheetSolveTest : public DatasheetDialogTest, public ::testing::WithParamInterface<TFifthDatumRow> {};

// Follows the module from its fifth datum to the window. Solve fills the table and enables Apply;
// Apply types the cell into the window's fields, closes the dialog and runs the cell; undo then
// takes the texts back.
TEST_P(DatasheetSolveTest, SolvesTheModuleAndRunsItsCellUndoably)
{
    GetParam().choose(*dialog, [this](double value) { return Number(value); });
    // Kept for the undo check at the end, and so read before Apply writes into the fields.
    const std::array<QString, 7> before = FieldTexts(InputFields(form));
    ASSERT_TRUE(Solve().empty());
    ASSERT_TRUE(form.DatasheetCell().Shown());
    const TDatasheetSolution& solution = *form.DatasheetCell().Solution();
    // Each reproduction error has to stay within 1e-9, whichever datum came fifth.
    for (const double error : solution.errors) EXPECT_LE(error, 1e-9);
    EXPECT_EQ(solution.cells, 60);
    EXPECT_TRUE(dialog->ApplyButton->isEnabled());
    EXPECT_TRUE(dialog->Errors->text().startsWith(QStringLiteral("再現誤差")));
    EXPECT_TRUE(dialog->Interval->text().startsWith(QStringLiteral("解のある n: 0 < n ≤ ")));
    // The expected texts come from CellFieldTexts rather than from digits written here, so the
    // table is held to the same format as a cell's fields.
    const std::array<QString, kFittedCount> shown = CellFieldTexts(solution.cell, form.DecimalSeparator());
    for (const TFitted parameter : kFittedParameters) {
        EXPECT_EQ(dialog->Table->item(static_cast<int>(FittedIndex(parameter)), 1)->text(),
                  shown[FittedIndex(parameter)]);
    }

    ASSERT_TRUE(PressAndReadBoxes(dialog->ApplyButton).empty());
    EXPECT_FALSE(dialog->isVisible());
    const double n = FieldValue(form.Edit6);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
    // Compared exactly: the text typed into a field has to keep enough digits to read back as the
    // very number solved.
    EXPECT_EQ(FieldValue(form.Edit2), solution.cell.Jo);
    EXPECT_EQ(FieldValue(form.Edit5), solution.cell.Rsh);
    // Run ran the cell: one cell of the module, its Isc the datasheet's.
    EXPECT_FALSE(form.LastRun().Points().empty());
    // The module's current is not divided by its 60 cells, which are in series and carry the same
    // current; 0.1 % is allowed.
    EXPECT_NEAR(FieldValue(form.Edit9), kIsc, kIsc * 1e-3);
    // Each field takes its own edit back.
    const std::array<QLineEdit*, 7> inputs = InputFields(form);
    // One undo must restore the earlier text, so Apply has to enter each text as a single edit.
    // QLineEdit::setText would not do, because it clears the undo history. The first and last of
    // the seven fields are not checked here.
    for (std::size_t field = 1; field <= 5; ++field) {
        inputs[field]->undo();
        EXPECT_EQ(inputs[field]->text(), before[field]) << field;
    }
}

// The first two rows give the same coefficients in both units. Percent per kelvin relates them to
// the datasheet's value: −0.13635 / 38.3 × 100 is about −0.356 for βVoc, and 0.006167 / 8.81 × 100
// about 0.07 for αIsc. The other two rows choose another datum and so set no unit.
const TFifthDatumRow kFifthDatumRows[] = {
    {"coefficientsInVoltsAndAmperesPerKelvin",
     [](TDatasheetDialog& d, const auto&) {
         d.BetaUnit->setCurrentIndex(0);
         d.AlphaUnit->setCurrentIndex(0);
     }},
    {"coefficientsInPercentPerKelvin",
     [](TDatasheetDialog& d, const auto& number) {
         d.BetaEdit->setText(number(kBetaVoc / kVoc * 100));
         d.BetaUnit->setCurrentIndex(1);
         d.AlphaEdit->setText(number(kAlphaIsc / kIsc * 100));
         d.AlphaUnit->setCurrentIndex(1);
     }},
    {"ideality",
     [](TDatasheetDialog& d, const auto& number) {
         d.IdealityChoice->setChecked(true);
         d.IdealityEdit->setText(number(1.3));
     }},
    {"moduleShunt",
     [](TDatasheetDialog& d, const auto& number) {
         d.ShuntChoice->setChecked(true);
         d.ShuntEdit->setText(number(300));
     }},
};
INSTANTIATE_TEST_SUITE_P(Rows, DatasheetSolveTest, ::testing::ValuesIn(kFifthDatumRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Solves twice, changing only how the coefficients are written. Converting them to percent rounds,
// so the cells are compared within a relative tolerance, a looser one for Rs.
TEST_F(DatasheetDialogTest, CoefficientsInEitherUnitGiveTheSameCell)
{
    ChooseVoltsAndAmperes();
    ASSERT_TRUE(Solve().empty());
    // Copied, since the second Solve replaces the solution it is read from.
    const TCellParameters inVolts = form.DatasheetCell().Solution()->cell;
    dialog->BetaEdit->setText(Number(kBetaVoc / kVoc * 100));
    dialog->BetaUnit->setCurrentIndex(1);
    dialog->AlphaEdit->setText(Number(kAlphaIsc / kIsc * 100));
    dialog->AlphaUnit->setCurrentIndex(1);
    ASSERT_TRUE(Solve().empty());
    const TCellParameters inPercent = form.DatasheetCell().Solution()->cell;
    EXPECT_NEAR(inPercent.n, inVolts.n, inVolts.n * 1e-9);
    EXPECT_NEAR(inPercent.Rs, inVolts.Rs, inVolts.Rs * 1e-6);
}

// Solves once with success, so that there is a curve to take away, then raises Imp to 9.5 A, above
// the Isc of 8.81 A. Such a refusal brings up no box: its reason goes to the notes, the curve,
// markers and table are emptied, and the Apply and Copy buttons are disabled.
TEST_F(DatasheetDialogTest, ARefusalIsShownInJapaneseAndTakesTheCurveAway)
{
    ChooseVoltsAndAmperes();
    ASSERT_TRUE(Solve().empty());
    ASSERT_GT(form.DatasheetCell().Curve().Count(), 0);
    dialog->ImpEdit->setText(Number(9.5));
    EXPECT_TRUE(Solve().empty());
    EXPECT_FALSE(form.DatasheetCell().Shown());
    EXPECT_EQ(form.DatasheetCell().Curve().Count(), 0);
    EXPECT_EQ(form.DatasheetCell().Markers().Count(), 0);
    EXPECT_FALSE(dialog->ApplyButton->isEnabled());
    EXPECT_FALSE(dialog->CopyButton->isEnabled());
    const QString expected =
        QStringLiteral("Imp = %1 A が Isc = %2 A より小さくありません").arg(Number(9.5), Number(kIsc));
    EXPECT_TRUE(dialog->Notes->text().contains(expected)) << dialog->Notes->text().toStdString();
    EXPECT_TRUE(dialog->Table->item(0, 1)->text().isEmpty());
}

TEST_F(DatasheetDialogTest, APercentCoefficientTypedInVoltsIsRefusedWithTheUnitNamed)
{
    // About −0.356, the right number in %/K but more than two and a half times the coefficient
    // when taken as V/K, the unit chosen next.
    dialog->BetaEdit->setText(Number(kBetaVoc / kVoc * 100));
    ChooseVoltsAndAmperes();
    EXPECT_TRUE(Solve().empty());
    EXPECT_FALSE(form.DatasheetCell().Shown());
    EXPECT_TRUE(dialog->Notes->text().contains(QStringLiteral("%/K と読めば範囲内です")))
        << dialog->Notes->text().toStdString();
}

TEST_F(DatasheetDialogTest, TheChartShowsTheModulesCurveThroughItsThreeNamedPoints)
{
    // With no green in the chart beforehand, the green counted later comes from the datasheet's
    // curve, markers and legend entries.
    const QImage empty = form.Chart1->grab().toImage();
    EXPECT_EQ(CountOf(empty, kDatasheetGreen, empty.rect()), 0);
    ChooseVoltsAndAmperes();
    ASSERT_TRUE(Solve().empty());

    const TPointSeries& markers = form.DatasheetCell().Markers();
    ASSERT_EQ(markers.Count(), 3);
    // Isc, the maximum power point and Voc. The currents are negated because the chart draws
    // generated current below zero.
    const std::vector<TValuePoint> expected = {{0, -kIsc}, {kVmp, -kImp}, {kVoc, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(markers.XValue(i), expected[static_cast<std::size_t>(i)].x);
        EXPECT_EQ(markers.YValue(i), expected[static_cast<std::size_t>(i)].y);
    }
    // The curve passes through each point: between its two samples around
    // the point's voltage, the line between them comes within 0.1 % of Isc.
    const std::vector<TValuePoint>& curve = form.DatasheetCell().Curve().Points();
    for (const TValuePoint& point : expected) {
        // The first sample beyond the point's voltage. It must exist and must not be the first of
        // all, so the curve has to start at 0 V or below and go on past Voc.
        const auto after =
            std::find_if(curve.begin(), curve.end(), [&](const TValuePoint& p) { return p.x > point.x; });
        ASSERT_TRUE(after != curve.begin() && after != curve.end());
        const TValuePoint a = *(after - 1), b = *after;
        // Linear interpolation between the two samples. b.x lies beyond the point's voltage and
        // a.x does not, so the divisor is positive.
        const double I = a.y + (b.y - a.y) * (point.x - a.x) / (b.x - a.x);
        EXPECT_NEAR(I, point.y, kIsc * 1e-3) << point.x;
    }

    // In view, drawn in green, and named in the legend.
    const TChartRanges view = ChartRanges(form);
    for (const TValuePoint& point : expected) {
        EXPECT_TRUE(point.x > view.xMin && point.x < view.xMax && point.y > view.yMin && point.y < view.yMax);
    }
    // Pending events are handled first, so that the chart has caught up with the new series before
    // it is read.
    QApplication::processEvents();
    QStringList names;
    for (const TLegendEntry& entry : form.Chart1->LegendEntries()) names << entry.name;
    EXPECT_TRUE(names.contains(QStringLiteral("データシートから求めた曲線")));
    EXPECT_TRUE(names.contains(QStringLiteral("データシートの点 (Isc、最大電力点、Voc)")));
    const QImage shown = form.Chart1->grab().toImage();
    const QRect legend = form.Chart1->LegendRect();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_GT(CountOf(shown, kDatasheetGreen, legend), 0);
    // Green inside the legend is taken off the count, so that its samples cannot pass for the
    // drawing; more than 100 pixels must remain for the curve and the markers.
    EXPECT_GT(CountOf(shown, kDatasheetGreen, form.Chart1->Layout().Inside()) - CountOf(shown, kDatasheetGreen, legend),
              100);

    // The menu's clear action takes the curve, the markers and their legend entries away together,
    // so no green is left anywhere in the chart.
    form.ClearDatasheet1->trigger();
    QApplication::processEvents();
    const QImage cleared = form.Chart1->grab().toImage();
    EXPECT_EQ(CountOf(cleared, kDatasheetGreen, cleared.rect()), 0);
}

// The widgets Tab visits from Isc, in order, until it comes back.
std::vector<QWidget*> TabChain(TDatasheetDialog& dialog)
{
    std::vector<QWidget*> chain;
    dialog.IscEdit->setFocus();
    // Ends when the focus is back at Isc or is lost. The limit of 40 keeps the loop from running
    // on when Tab circles among other widgets or stays stuck in one.
    for (QWidget* focus = dialog.focusWidget(); focus != nullptr && chain.size() < 40;) {
        chain.push_back(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = dialog.focusWidget();
        if (focus == dialog.IscEdit) break;
    }
    return chain;
}

bool Reaches(const std::vector<QWidget*>& chain, QWidget* widget)
{
    return std::find(chain.begin(), chain.end(), widget) != chain.end();
}

TEST_F(DatasheetDialogTest, EveryControlIsReachedFromTheKeyboard)
{
    // Keyboard focus belongs to the active window, so the test waits until the dialog is that
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // The chain while the coefficients are the chosen datum. It is kept for the loop below, where
    // it also shows that the fields of the other choices are passed over.
    const std::vector<QWidget*> coefficients = TabChain(*dialog);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             dialog->IscEdit, dialog->VocEdit, dialog->ImpEdit, dialog->VmpEdit, dialog->CellsEdit, dialog->BetaEdit,
             dialog->BetaUnit, dialog->AlphaEdit, dialog->AlphaUnit, dialog->SolveButton, dialog->CloseButton}) {
        EXPECT_TRUE(Reaches(coefficients, widget)) << widget->objectName().toStdString();
    }
    // Tab reaches each choice of the fifth datum, Space takes it, and Tab then
    // reaches its field.
    for (auto [choice, field] :
         {std::pair{dialog->IdealityChoice, dialog->IdealityEdit}, std::pair{dialog->ShuntChoice, dialog->ShuntEdit}}) {
        ASSERT_TRUE(Reaches(coefficients, choice));
        // Looked up in the chain recorded at the start, before either choice was taken; the chain
        // walked after Space must contain the field.
        EXPECT_FALSE(Reaches(coefficients, field));
        choice->setFocus();
        QTest::keyClick(choice, Qt::Key_Space);
        EXPECT_TRUE(choice->isChecked());
        EXPECT_TRUE(Reaches(TabChain(*dialog), field));
    }

    // Enter in a field solves; Escape closes the dialog.
    dialog->ShuntEdit->setText(Number(300));
    dialog->ShuntEdit->setFocus();
    QTest::keyClick(dialog->ShuntEdit, Qt::Key_Return);
    EXPECT_TRUE(form.DatasheetCell().Shown());
    // Apply joins the chain once there is a solution, because a disabled widget takes no focus.
    EXPECT_TRUE(Reaches(TabChain(*dialog), dialog->ApplyButton));
    QTest::keyClick(dialog->ShuntEdit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(DatasheetDialogTest, TheChartMenuReopensTheDialogAsItWasLeft)
{
    // Closing hides the dialog without destroying it: the menu shows the same object again, with
    // the texts still in its fields.
    dialog->close();
    form.Datasheet1->trigger();
    EXPECT_EQ(form.DatasheetCell().Dialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->IscEdit->text(), Number(kIsc));
}

TEST_F(DatasheetDialogTest, TheDialogShowsTheWindowsSAndTAsTheyAreTyped)
{
    // Solve is not pressed here: the dialog's conditions line has to follow the window's fields by
    // itself.
    form.Edit1->setText(Number(243.3));
    EXPECT_TRUE(dialog->Conditions->text().contains(QStringLiteral("S = %1 cm^2").arg(Number(243.3))))
        << dialog->Conditions->text().toStdString();
    form.Edit7->setText(Number(318.15));
    EXPECT_TRUE(dialog->Conditions->text().contains(QStringLiteral("T = %1 K").arg(Number(318.15))));
}

} // namespace
