// 測定データにフィット... as a user drives it: the same values as lumetta-fit
// on the same points, bit for bit in the fields after 入力欄に反映, and the
// Run that follows; S and T read as Run reads them; a cell the window
// refuses filled in but not run; the fit off the window's thread; and the
// フィットの結果 dialog with every diagnostic in Japanese.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fit/CurveFit.h"
#include "fit/CurveSign.h"
#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "tests/support/ChartPixels.h"
#include "tests/support/RowName.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FitMessages.h"

namespace {

using charttest::PrintTo;

const QString kCurves = QStringLiteral(LUMETTA_FIT_CURVES_DIR);

QString CurveFile(const char* name) { return QDir(kCurves).filePath(QString::fromLatin1(name)); }

// The five fitted fields, Jo, Jph, Rs, Rsh, n.
std::array<QString, kFittedCount> FittedFields(const TForm1& form)
{
    return {form.Edit2->text(), form.Edit3->text(), form.Edit4->text(), form.Edit5->text(), form.Edit6->text()};
}

// The "value" of each parameter in lumetta-fit's json for `file`, as written.
// The file's points counted out of the cell, in the window's convention.
TCurvePoints SourceFile(const QString& path)
{
    TCurvePoints points = ReadCurveFile(path.toStdString()).Value().points;
    ApplySignRule(points, TSignRule::Source);
    return points;
}

std::array<std::string, kFittedCount> LumettaFitValues(const QString& file, const QStringList& options = {})
{
    QProcess fit;
    fit.start(QStringLiteral(LUMETTA_FIT_PROGRAM),
              QStringList{QStringLiteral("--format=json")} + options + QStringList{file});
    EXPECT_TRUE(fit.waitForFinished(60000));
    EXPECT_EQ(fit.exitCode(), 0) << fit.readAllStandardError().toStdString();
    const QString json = QString::fromUtf8(fit.readAllStandardOutput());
    std::array<std::string, kFittedCount> values;
    for (const TFitted parameter : kFittedParameters) {
        const QString name = QString::fromLatin1(kFittedNames[FittedIndex(parameter)].data(),
                                                 static_cast<qsizetype>(kFittedNames[FittedIndex(parameter)].size()));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("\"%1\": \\{\"value\": ([^,}]+)").arg(name)).match(json);
        EXPECT_TRUE(match.hasMatch()) << name.toStdString() << " in " << json.toStdString();
        values[FittedIndex(parameter)] = match.captured(1).toStdString();
    }
    return values;
}

struct TLocaleRow {
    const char* name;
    QLocale locale;
};

const TLocaleRow kLocales[] = {{"C", QLocale::c()}, {"German", QLocale(QLocale::German, QLocale::Germany)}};

class MeasuredFitOfARun : public ::testing::TestWithParam<TLocaleRow> {};

// A curve made by the window's own sweep, saved as its csv and opened,
// fitted and applied: the fields then read back to exactly the doubles that
// the library and lumetta-fit give for the same points, and the Run that
// follows draws the model over the markers. The same table copied and
// pasted gives the same fields.
TEST_P(MeasuredFitOfARun, GivesLumettaFitsValuesBitForBitInTheFieldsAndRuns)
{
    const TDefaultLocale locale(GetParam().locale);
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QString separator = form.DecimalSeparator();
    form.Edit6->setText(QStringLiteral("1") + separator + QStringLiteral("5")); // n = 1.5, inside the window's range
    form.Button1Click();
    const QTemporaryDir folder;
    const QString csv = QDir(folder.path()).filePath(QStringLiteral("run.csv"));
    ASSERT_TRUE(form.SaveRunCsv(csv));
    const int points = static_cast<int>(form.LastRun().Points().size());
    form.CopyRunTable1->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    form.Button2Click();

    OpenThroughMenu(form, csv);
    ASSERT_EQ(form.MeasuredCurve().Count(), points);
    TBoxReader boxes;
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
    dialog->ApplyButton->click();
    const std::array<QString, kFittedCount> fields = FittedFields(form);
    EXPECT_TRUE(WaitUntil([&form] { return form.MeasuredFit().Dialog() == nullptr; })) << "入力欄に反映 closes it";

    const TFitResult library = FitCurve(ReadCurveFile(csv.toStdString()).Value().points, {0.5, 300, 1});
    const std::array<std::string, kFittedCount> program = LumettaFitValues(csv);
    for (const TFitted parameter : kFittedParameters) {
        const std::size_t i = FittedIndex(parameter);
        SCOPED_TRACE(kFittedNames[i]);
        EXPECT_FALSE(fields[i].contains(u'.') && separator != QStringLiteral("."));
        const double typed = ParseNumber(fields[i].toStdString(), separator.toStdString());
        EXPECT_EQ(typed, ShownValue(EstimateOf(library, parameter)));
        EXPECT_EQ(typed, ParseNumber(program[i])) << program[i];
    }

    // The Run that 入力欄に反映 pressed: figures, and the red curve over the markers.
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(form.Series1->Count(), points);
    EXPECT_NE(form.Edit8->text(), QStringLiteral(" "));
    const QImage picture = ChartPicture(form);
    const QRect plot = form.Chart1->Layout().plot;
    EXPECT_GT(chartpixels::CountOf(picture, qRgb(255, 0, 0), plot), 100);
    EXPECT_GT(chartpixels::CountOf(picture, kMarkerBlue, plot), 100);

    // The window's own tab-separated copy of the same Run, pasted, fits the same.
    PasteThroughMenu(form, copied);
    ASSERT_EQ(form.MeasuredCurve().Count(), points);
    dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    dialog->ApplyButton->click();
    EXPECT_EQ(FittedFields(form), fields);
}

INSTANTIATE_TEST_SUITE_P(Locales, MeasuredFitOfARun, testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

class MeasuredFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void Open(const char* name) { OpenThroughMenu(form, CurveFile(name)); }

    // The dialog's diagnostics, one a line.
    static QStringList DiagnosticLines(const TFitResultDialog& dialog)
    {
        return dialog.Diagnostics->text().split(u'\n');
    }

    static QString Line(const QString& text) { return QStringLiteral("・") + fitmessages::Sentence(text); }

    TForm1 form;
};

TEST_F(MeasuredFit, AModulesNOutsideOneToTwoFillsTheFieldsButDoesNotRun)
{
    form.Edit1->setText(QStringLiteral("100"));
    form.Edit7->setText(QStringLiteral("318.15"));
    Open("module-36-cells.csv");
    TBoxReader boxes;
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    const QStringList lines = DiagnosticLines(*dialog);
    ASSERT_EQ(lines.size(), 2) << dialog->Diagnostics->text().toStdString();
    EXPECT_EQ(lines[0], Line(fitmessages::SignFlipText()));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("は 1 から 2 の範囲外のため、実行できません")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("lumetta-fit --cells"))) << "the hint for a module";

    dialog->ApplyButton->click();
    const TFitResult library = FitCurve(SourceFile(CurveFile("module-36-cells.csv")), {100, 318.15, 1});
    EXPECT_EQ(ParseNumber(form.Edit6->text().toStdString()), library.parameters.n);
    EXPECT_GT(library.parameters.n, 2);
    EXPECT_TRUE(boxes.Boxes().empty()) << "no Run, so no n エラー box";
    EXPECT_EQ(form.Series1->Count(), 0);
    EXPECT_EQ(form.Edit8->text(), QStringLiteral(" "));
}

// S and T are read as Run reads them: the first field that is not a number,
// then the first rule broken, with Run's very boxes.
struct TGivenRow {
    const char* name;
    const char* S;
    const char* T;
};

const TGivenRow kGivenRows[] = {
    {"SNotANumber", "abc", "300"}, {"TNotANumber", "0.5", "3OO"}, {"BothNotNumbers", "x", "y"},
    {"SZero", "0", "300"},         {"TNegative", "0.5", "-1"},    {"SOverflows", "1e999", "300"},
};

class MeasuredFitGiven : public ::testing::TestWithParam<TGivenRow> {};

// フィットの条件 takes S and T from the fields; フィット then reads them with
// Run's boxes and stays open, so that the user can put them right there.
TEST_P(MeasuredFitGiven, AreReadAsRunReadsThemWithTheSameBoxes)
{
    const TGivenRow& row = GetParam();
    TForm1 form;
    OpenThroughMenu(form, CurveFile("sweep-stepping-back.txt"));
    form.Edit1->setText(QString::fromUtf8(row.S));
    form.Edit7->setText(QString::fromUtf8(row.T));
    const std::vector<TBox> run = PressRun(form);
    ASSERT_EQ(run.size(), 1u);
    TBoxReader boxes;
    bool stayedOpen = false;
    ASSERT_TRUE(AnswerFitConditions(form, [&](TFitConditionsDialog& conditions) {
        EXPECT_EQ(conditions.AreaEdit->text(), QString::fromUtf8(row.S));
        EXPECT_EQ(conditions.TemperatureEdit->text(), QString::fromUtf8(row.T));
        EXPECT_EQ(conditions.CellsEdit->value(), 1);
        conditions.FitButton->click();
        stayedOpen = conditions.isVisible();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(form.MeasuredFit().Running());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].exceptionBox, run[0].exceptionBox);
    EXPECT_EQ(boxes.Boxes()[0].text, run[0].text);
    EXPECT_EQ(form.MeasuredFit().Dialog(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Fields, MeasuredFitGiven, testing::ValuesIn(kGivenRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Points of the default cell's continuous curve, as text.
QString DefaultCurveText(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        const double V = -0.2 + 0.92 * i / (count - 1);
        text += QString::number(V, 'g', 17) + u'\t' + QString::number(ModelCurrent(kDefaultCell, V), 'g', 17) + u'\n';
    }
    return text;
}

// A current density is shown times the S field's area, and fitted, and
// shown from then on, times the fit's: the fit is that of the currents the
// densities stand for, and the dialog says so.
TEST_F(MeasuredFit, ACurrentDensityIsShownAndFittedTimesTheArea)
{
    QString text = QStringLiteral("V\tJ [A/cm^2]\n");
    TCurvePoints currents;
    for (int i = 0; i < 100; ++i) {
        const double V = -0.2 + 0.92 * i / 99;
        currents.push_back({V, ModelCurrent(kDefaultCell, V)});
        // Twice the current: its density over 0.5 cm^2, exactly.
        text += QString::number(V, 'g', 17) + u'\t' + QString::number(2 * currents.back().I, 'g', 17) + u'\n';
    }
    form.Edit1->setText(QStringLiteral("2"));
    PasteThroughMenu(form, text);
    ASSERT_EQ(form.MeasuredCurve().Count(), 100);
    EXPECT_EQ(form.MeasuredCurve().Points()[7].I, 4 * currents[7].I) << "shown at the S field's 2 cm^2";

    form.Edit1->setText(QStringLiteral("0.5"));
    TBoxReader boxes;
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    const TCurvePoints shown = form.MeasuredCurve().Points();
    ASSERT_EQ(shown.size(), currents.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i].I, currents[i].I) << "at the fit's 0.5 cm^2";
    const std::array<QString, kFittedCount> expected =
        FittedFieldTexts(FitCurve(currents, {0.5, 300, 1}), QStringLiteral("."));
    for (std::size_t row = 0; row < kFittedCount; ++row)
        EXPECT_EQ(dialog->Table->item(static_cast<int>(row), 1)->text(), expected[row]);
    EXPECT_TRUE(DiagnosticLines(*dialog).contains(Line(fitmessages::DensityText("A/cm^2", 0.5, QStringLiteral(".")))))
        << dialog->Diagnostics->text().toStdString();
}

TEST_F(MeasuredFit, RunsOffTheWindowsThreadWhileRunAndTheMenuStillWork)
{
    PasteThroughMenu(form, DefaultCurveText(20000));
    ASSERT_EQ(form.MeasuredCurve().Count(), 20000);
    ASSERT_TRUE(AnswerFitConditions(form, [](TFitConditionsDialog& conditions) { conditions.FitButton->click(); }));
    // The result comes through the event loop, which has not run again yet.
    EXPECT_TRUE(form.MeasuredFit().Running());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    emit form.Chart1->ContextMenuRequested(form.Chart1->Layout().plot.center());
    EXPECT_FALSE(form.FitMeasured1->isEnabled()) << "one fit at a time";
    EXPECT_TRUE(form.ClearMeasured1->isEnabled());
    form.ChartMenu->hide();
    form.Button1Click();
    EXPECT_EQ(form.Series1->Count(), 99) << "Run works meanwhile";

    ASSERT_TRUE(WaitForTheWindow(form));
    ASSERT_NE(form.MeasuredFit().Dialog(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form.MeasuredFit().Dialog()->Residuals->text().startsWith(QStringLiteral("点の数: 20000\n")));
}

// The fit runs where nothing waits for it: not the window's closing, not the
// application's end (which waits for Qt's global thread pool).
TEST(MeasuredFitClosing, AWindowClosedWhileItsFitRunsDropsTheResultAndWaitsForNothing)
{
    auto form = std::make_unique<TForm1>();
    PasteThroughMenu(*form, DefaultCurveText(100000));
    ASSERT_TRUE(AnswerFitConditions(*form, [](TFitConditionsDialog& conditions) { conditions.FitButton->click(); }));
    ASSERT_TRUE(form->MeasuredFit().Running());
    const std::shared_ptr<const std::atomic<int>> unfinished = form->MeasuredFit().UnfinishedFits();
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0) << "the application's end would wait for it";
    form.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(WaitUntil([&unfinished] { return *unfinished == 0; })) << "the fit ends on its own";
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TFitResultDialog*>(window), nullptr);
}

// After a fit フィットの結果 has the keyboard: Ctrl+Q there quits as 終了
// does, also after a later fit that showed no dialog. Under フィットの条件,
// a modal dialog, it does nothing.
TEST_F(MeasuredFit, CtrlQQuitsFromTheResultDialogButNotUnderTheConditions)
{
    Open("sweep-stepping-back.txt");
    bool stayed = false;
    ASSERT_TRUE(AnswerFitConditions(form, [&stayed](TFitConditionsDialog& conditions) {
        QTest::keyClick(conditions.AreaEdit, Qt::Key_Q, Qt::ControlModifier);
        stayed = conditions.isVisible();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(form.isVisible());

    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    // A fit that ends in a box leaves this dialog open, and Ctrl+Q still
    // works there (one shortcut, not two that would be ambiguous).
    PasteThroughMenu(form, QStringLiteral("0\t-0.005\n0.3\t-0.004\n0.6\t0.001\n"));
    TBoxReader boxes;
    QTimer::singleShot(0, [] {
        if (auto* conditions = qobject_cast<TFitConditionsDialog*>(QApplication::activeModalWidget()))
            conditions->FitButton->click();
    });
    form.FitMeasured1->trigger();
    ASSERT_TRUE(WaitForTheWindow(form));
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the fit is refused";
    ASSERT_EQ(form.MeasuredFit().Dialog(), dialog);
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QTest::keyClick(dialog->CloseButton, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MeasuredFit, ACurveClearedWhileItsFitRunsDropsTheResult)
{
    PasteThroughMenu(form, DefaultCurveText(20000));
    ASSERT_TRUE(AnswerFitConditions(form, [](TFitConditionsDialog& conditions) { conditions.FitButton->click(); }));
    ASSERT_TRUE(form.MeasuredFit().Running());
    form.ClearMeasured1->trigger();
    TBoxReader boxes;
    ASSERT_TRUE(WaitForTheWindow(form));
    EXPECT_EQ(form.MeasuredFit().Dialog(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MeasuredFit, TheDialogShowsTheParametersTheResidualsAndTheDiagnostics)
{
    Open("tracer-repeated-voltages.csv");
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("フィットの結果"));
    EXPECT_FALSE(dialog->isModal()) << "the window stays in use";
    EXPECT_EQ(dialog->ApplyButton->text(), QStringLiteral("入力欄に反映"));
    EXPECT_EQ(dialog->CloseButton->text(), QStringLiteral("閉じる"));

    const TFitResult library = FitCurve(SourceFile(CurveFile("tracer-repeated-voltages.csv")), {0.5, 300, 1});
    QTableWidget& table = *dialog->Table;
    ASSERT_EQ(table.rowCount(), 5);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.horizontalHeaderItem(3)->text(), QStringLiteral("95 % 区間"));
    const std::array<QString, kFittedCount> texts = FittedFieldTexts(library, QStringLiteral("."));
    const QStringList captions = {"Jo [A/cm^2]", "Jph [A/cm^2]", "Rs [Ω]", "Rsh [Ω]", "n"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table.item(row, 0)->text(), captions[row]);
        EXPECT_EQ(table.item(row, 1)->text(), texts[static_cast<std::size_t>(row)]);
        EXPECT_TRUE(table.item(row, 3)->text().contains(QStringLiteral(" ～ ")));
    }
    EXPECT_EQ(table.item(4, 2)->text().toStdString(), ShortText(EstimateOf(library, TFitted::n).stderr));
    EXPECT_FALSE(table.horizontalScrollBar()->isVisible());

    EXPECT_EQ(dialog->Residuals->text(), QStringLiteral("点の数: 400\nRMS 残差: %1 A\n最大残差: %2 A")
                                             .arg(QString::fromStdString(ShortText(library.rmsResidual)),
                                                  QString::fromStdString(ShortText(library.maxResidual))));
    EXPECT_EQ(DiagnosticLines(*dialog),
              (QStringList{Line(fitmessages::SignFlipText()), Line(fitmessages::RepeatedVoltagesText(14))}));

    dialog->CloseButton->click();
    EXPECT_TRUE(WaitUntil([this] { return form.MeasuredFit().Dialog() == nullptr; }));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("1e-13")) << "閉じる leaves the fields";
}

TEST_F(MeasuredFit, ADarkCurveFixesJphAtZero)
{
    form.Edit1->setText(QStringLiteral("1"));
    Open("dark.csv");
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Table->item(1, 1)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->Table->item(1, 3)->text(), QStringLiteral("暗状態のため 0 に固定"));
    EXPECT_EQ(
        DiagnosticLines(*dialog),
        QStringList{Line(fitmessages::WarningText(TFitWarning(TFitWarningKind::DarkCurve), QStringLiteral(".")))});
    dialog->ApplyButton->click();
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
    EXPECT_GT(form.Series1->Count(), 0) << "the fitted dark cell runs";
}

TEST_F(MeasuredFit, AnUndeterminedRshIsNamedWithItsBoundWhichTheFieldTakes)
{
    // Flat at short circuit: a shunt of 1e9 Ω carries under 1 nA, far below
    // the noise of a few µA, so the data cannot tell it from none.
    TCellParameters cell = kDefaultCell;
    cell.Rsh = 1e9;
    QString text;
    for (int i = 0; i < 100; ++i) {
        const double V = -0.2 + 0.92 * i / 99;
        const double noise = 5e-6 * ((i * 7919 % 13) - 6) / 6.0;
        text += QString::number(V, 'g', 17) + u',' + QString::number(ModelCurrent(cell, V) + noise, 'g', 17) + u'\n';
    }
    PasteThroughMenu(form, text);
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Table->item(3, 3)->text().endsWith(QStringLiteral(" ～ ∞ (決まりません)")));
    const QString diagnostics = dialog->Diagnostics->text();
    EXPECT_TRUE(diagnostics.contains(QStringLiteral("Rsh はデータから決まりません")));
    dialog->ApplyButton->click();
    const double bound = ParseNumber(form.Edit5->text().toStdString());
    EXPECT_TRUE(
        diagnostics.contains(QStringLiteral("95 % で Rsh > %1 Ω").arg(QString::fromStdString(ShortText(bound)))))
        << diagnostics.toStdString();
}

TEST_F(MeasuredFit, ACurveTheFitRefusesGetsTheWarningBox)
{
    PasteThroughMenu(form, QStringLiteral("0\t-0.005\n0.3\t-0.004\n0.6\t0.001\n"));
    TBoxReader boxes;
    EXPECT_EQ(FitThroughMenu(form), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(boxes.Boxes()[0].exceptionBox);
    EXPECT_EQ(boxes.Boxes()[0].text,
              QStringLiteral("測定データにフィットできませんでした。\n"
                             "点が 3 個しかありません。5 つのパラメータのフィットには 6 点以上必要です。"));
}

} // namespace
