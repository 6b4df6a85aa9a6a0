// A fit's conditions asked before it runs: S and T from the fields, read as
// Run reads them, and the cells in series of a module, whose fit is one
// cell's, as lumetta-fit --cells gives it, and whose 入力欄に反映 runs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <cmath>
#include <string>

#include "fit/CurveFit.h"
#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "tests/ui/measured/MeasuredTestSupport.h"

namespace {

// The "value" of `name` in lumetta-fit's json, as written.
std::string JsonValue(const QByteArray& json, const char* name)
{
    // The capture runs to the next comma or closing brace, so the number comes back with the
    // digits the program printed. Without a match it is an empty string, after the failure is
    // recorded.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("\"%1\": \\{\"value\": ([^,}]+)").arg(QString::fromLatin1(name)))
            .match(QString::fromUtf8(json));
    EXPECT_TRUE(match.hasMatch()) << name;
    return match.captured(1).toStdString();
}

// Each test gets its own window with S = 100 and T = 318.15 in the fields and the 36-cell curve
// already read, so a test can go straight to the fit.
class MeasuredModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.Edit1->setText(QStringLiteral("100"));
        form.Edit7->setText(QStringLiteral("318.15"));
        // A failed ASSERT inside this helper returns only from the helper, but googletest skips
        // the test's body after a fatal failure in SetUp.
        OpenThroughMenu(form, FitCurveFile("module-36-cells.csv"));
    }

    TForm1 form;
};

TEST_F(MeasuredModule, FitsOneCellOf36AndItsApplyRunsWithLumettaFitsValues)
{
    // Must exist before the fit starts: a modal box would otherwise wait for a user. It leaves
    // フィットの条件 to FitThroughMenu.
    TBoxReader boxes;
    TFitResultDialog* dialog = FitThroughMenu(form, 36);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    // The same S, T, cell count and file as the window's fit, so the two can be compared value for
    // value below.
    const QByteArray json = LumettaFitOutput({QStringLiteral("--S=100"), QStringLiteral("--T=318.15"),
                                              QStringLiteral("--cells=36"), QStringLiteral("--sign=source"),
                                              QStringLiteral("--format=json"), FitCurveFile("module-36-cells.csv")});

    // One cell's five values, then the module's Rs and Rsh.
    const QTableWidget& table = *dialog->Table;
    ASSERT_EQ(table.rowCount(), 7);
    EXPECT_EQ(table.item(5, 0)->text(), QStringLiteral("モジュールの Rs [Ω]"));
    EXPECT_EQ(table.item(6, 0)->text(), QStringLiteral("モジュールの Rsh [Ω]"));
    // Row 2 is one cell's Rs and row 5 the module's. Resistances in series add, so 0.01 Ω a cell
    // makes 0.36 Ω for 36. The tolerance is relative to the module's value.
    const double cellRs = ParseNumber(table.item(2, 1)->text().toStdString());
    const double moduleRs = ParseNumber(table.item(5, 1)->text().toStdString());
    EXPECT_NEAR(moduleRs, 36 * cellRs, 1e-12 * moduleRs);
    const QString source = dialog->findChild<QLabel*>(QStringLiteral("Source"))->text();
    EXPECT_TRUE(source.contains(QStringLiteral("直列 36 セル"))) << source.toStdString();

    dialog->ApplyButton->click();
    EXPECT_TRUE(boxes.Boxes().empty()) << "no n エラー";
    // Voltages in series add too, so the module fitted as a single cell would give an n about 36
    // times as large: 1.3 would become 46.8, far outside 1 to 2.
    const double n = ParseNumber(form.Edit6->text().toStdString());
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 2);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("100"));
    EXPECT_EQ(form.Edit7->text(), QStringLiteral("318.15"));
    // The order must be that of kFittedNames, since the loop pairs field and name by index.
    const std::array<QLineEdit*, 5> fitted = {form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6};
    for (std::size_t i = 0; i < fitted.size(); ++i) {
        SCOPED_TRACE(kFittedNames[i]);
        // Compared without a tolerance: the field and the json must parse to the very same double.
        EXPECT_EQ(ParseNumber(fitted[i]->text().toStdString()),
                  ParseNumber(JsonValue(json, std::string(kFittedNames[i]).c_str())));
    }
    EXPECT_GT(form.Series1->Count(), 0) << "入力欄に反映 ran 実行";
    EXPECT_NE(form.Edit9->text(), QStringLiteral(" "));
}

TEST_F(MeasuredModule, CellsStartAtOneAndStayForTheSameCurve)
{
    int offered = 0;
    ASSERT_TRUE(AnswerFitConditions(form, [&](TFitConditionsDialog& conditions) {
        offered = conditions.CellsEdit->value();
        EXPECT_EQ(conditions.windowTitle(), QStringLiteral("フィットの条件"));
        EXPECT_EQ(conditions.AreaEdit->text(), QStringLiteral("100"));
        EXPECT_EQ(conditions.TemperatureEdit->text(), QStringLiteral("318.15"));
        conditions.CancelButton->click();
    }));
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(form.MeasuredFit().Running()) << "キャンセル fits nothing";
    EXPECT_EQ(form.MeasuredFit().Dialog(), nullptr);

    ASSERT_NE(FitThroughMenu(form, 36), nullptr);
    ASSERT_TRUE(AnswerFitConditions(form, [&](TFitConditionsDialog& conditions) {
        // Read before the setValue calls below, which replace the offered count. A spin box clamps
        // what it is given rather than refusing it.
        offered = conditions.CellsEdit->value();
        // The box takes whole numbers from 1 to 10,000 and nothing else.
        conditions.CellsEdit->setValue(0);
        EXPECT_EQ(conditions.CellsEdit->value(), 1);
        conditions.CellsEdit->setValue(20000);
        EXPECT_EQ(conditions.CellsEdit->value(), 10000);
        conditions.reject();
    }));
    EXPECT_EQ(offered, 36) << "the last fit's, for the same curve";

    OpenThroughMenu(form, FitCurveFile("module-60-cells.csv"));
    ASSERT_TRUE(AnswerFitConditions(form, [&](TFitConditionsDialog& conditions) {
        offered = conditions.CellsEdit->value();
        conditions.reject();
    }));
    EXPECT_EQ(offered, 1) << "a new curve starts at 1 again";
}

// What is typed in フィットの条件 counts, and is read as Run reads a field.
struct TTypedRow {
    const char* name;
    const char* S;
    const char* T;
    const char* box; // the box's text; "" for none
    bool exceptionBox;
    char field; // the field selected for the user to put right: 'S' or 'T'
};

// Text that gives no finite number ends in the exception box: "1OO" has letters O for zeros, and
// 1e999 is beyond a double's largest value, about 1.8e308. Numbers that parse but are zero or
// negative get the other box. The last row is accepted, so its field is not looked at.
const TTypedRow kTypedRows[] = {
    {"AreaNotANumber", "1OO", "318.15", "'1OO' は浮動小数点数ではありません.", true, 'S'},
    {"TemperatureOverflows", "100", "1e999", "浮動小数点数のオーバーフロー", true, 'T'},
    {"TemperatureZero", "100", "0", " T エラー　", false, 'T'},
    {"AreaNegative", "-100", "318.15", " S エラー　", false, 'S'},
    {"BlanksAroundAsRunTakesThem", " 100 ", "+318.15", "", false, 'S'},
};

// WithParamInterface rather than TestWithParam, because MeasuredModule already derives from
// testing::Test and a second such base would be ambiguous.
class FitConditionsTyped : public MeasuredModule, public ::testing::WithParamInterface<TTypedRow> {};

TEST_P(FitConditionsTyped, AreReadAsRunReadsAFieldAndAWrongOneKeepsTheDialogOpen)
{
    const TTypedRow& row = GetParam();
    TBoxReader boxes;
    bool stayedOpen = false;
    QString selected;
    ASSERT_TRUE(AnswerFitConditions(form, [&](TFitConditionsDialog& conditions) {
        conditions.AreaEdit->setText(QString::fromUtf8(row.S));
        conditions.TemperatureEdit->setText(QString::fromUtf8(row.T));
        conditions.CellsEdit->setValue(36);
        // For a refused row the box opens within this click; the reader's timer closes it there,
        // so the click returns and the dialog can be looked at.
        conditions.FitButton->click();
        // Visibility and selection are taken here, while the dialog is still being answered, and
        // checked after the menu's command has returned.
        stayedOpen = conditions.isVisible();
        if (auto* edit = qobject_cast<QLineEdit*>(conditions.focusWidget())) selected = edit->selectedText();
    }));
    const bool refused = row.box[0] != '\0';
    EXPECT_EQ(stayedOpen, refused);
    if (refused) {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].exceptionBox, row.exceptionBox);
        EXPECT_TRUE(boxes.Boxes()[0].text.contains(QString::fromUtf8(row.box))) << boxes.Boxes()[0].text.toStdString();
        // The whole wrong text is selected, so typing replaces it.
        EXPECT_EQ(selected, QString::fromUtf8(row.field == 'S' ? row.S : row.T));
        EXPECT_FALSE(form.MeasuredFit().Running());
        return;
    }
    // An accepted row has started a fit in the background, and its result dialog is there only
    // once that ends.
    ASSERT_TRUE(WaitForTheWindow(form));
    TFitResultDialog* dialog = form.MeasuredFit().Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    dialog->ApplyButton->click();
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("100")) << "S as fitted";
    EXPECT_EQ(form.Edit7->text(), QStringLiteral("318.15"));
}

// The row's name ends the test's name, as in AreaNegative, so it must be unique and free of
// blanks.
INSTANTIATE_TEST_SUITE_P(Typed, FitConditionsTyped, ::testing::ValuesIn(kTypedRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
