// フィットの結果's report leaves the window as lumetta-fit writes it: コピー
// the text, 保存... text, csv or json by the name, saved atomically; and the
// data's and the fitted model's figures side by side, with a note on each
// one missing.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <string>

#include "fit/CurveFit.h"
#include "fit/FitCheck.h"
#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "tests/support/RowName.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/measured/FitMessages.h"

namespace {

using charttest::PrintTo;

// A file that can't be opened gives the same empty array as an empty file, so a report that was
// never written shows up as a mismatch only against output that has bytes.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A curve as the window and lumetta-fit are given it.
struct TReportCase {
    const char* name;
    const char* file; // in tests/fit/curves/
    // S and T are text rather than numbers: the same spelling goes into the window's field and
    // onto lumetta-fit's command line, so no formatting of a double can come between the two.
    const char* S;
    const char* T;
    int cells; // lumetta-fit reads each by its default sign rule, as the window does
};

const TReportCase kReportCases[] = {
    {"LoadConventionCell", "sweep-stepping-back.txt", "0.25", "300", 1},
    {"ModuleOf36Cells", "module-36-cells.csv", "100", "318.15", 36},
    {"DarkCurve", "dark.csv", "1", "300", 1},
    {"MicroamperesOfAnOrganicCell", "organic.csv", "0.1", "300", 1},
};

class FitReport : public ::testing::TestWithParam<TReportCase> {
protected:
    // S and T go into their fields before the fit, so that it runs under the values Program()
    // passes. A failed ASSERT here keeps the test body from running, which is why the tests use
    // dialog_ without a null check.
    void SetUp() override
    {
        const TReportCase& c = GetParam();
        ASSERT_TRUE(folder_.isValid());
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
        form_.Edit1->setText(QString::fromUtf8(c.S));
        form_.Edit7->setText(QString::fromUtf8(c.T));
        OpenThroughMenu(form_, FitCurveFile(c.file));
        dialog_ = FitThroughMenu(form_, c.cells);
        ASSERT_NE(dialog_, nullptr);
    }

    // lumetta-fit's output for the same curve and options in `format`.
    static QByteArray Program(const char* format)
    {
        const TReportCase& c = GetParam();
        // The row LoadConventionCell in text format becomes --S=0.25 --T=300 --cells=1
        // --format=text, with the curve's path appended last.
        QStringList arguments = {
            QStringLiteral("--S=%1").arg(QString::fromUtf8(c.S)), QStringLiteral("--T=%1").arg(QString::fromUtf8(c.T)),
            QStringLiteral("--cells=%1").arg(c.cells), QStringLiteral("--format=%1").arg(QString::fromLatin1(format))};
        return LumettaFitOutput(arguments << FitCurveFile(c.file));
    }

    QString InFolder(const char* name) const { return QDir(folder_.path()).filePath(QString::fromLatin1(name)); }

    TForm1 form_;
    QTemporaryDir folder_;
    // Borrowed, not owned: a later fit from the same form replaces the result dialog, and this
    // pointer must then be set anew.
    TFitResultDialog* dialog_ = nullptr;
};

TEST_P(FitReport, CopyAndSaveGiveLumettaFitsOutputByteForByte)
{
    // Emptied first, so that text left by an earlier copy can't pass for this one.
    QGuiApplication::clipboard()->clear();
    dialog_->CopyButton->click();
    const QByteArray text = Program("text");
    // Without this, a program that printed nothing would match a clipboard the button never
    // filled.
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), text);

    TBoxReader boxes;
    // The upper-case CSV shows that the extension is matched whatever its case, and .dat that an
    // unknown extension falls back to text.
    for (const auto& [name, format] : {std::pair{"fit.txt", "text"}, std::pair{"fit.CSV", "csv"},
                                       std::pair{"fit.json", "json"}, std::pair{"fit.dat", "text"}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(dialog_->SaveReport(InFolder(name)));
        EXPECT_EQ(FileBytes(InFolder(name)), Program(format));
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, FitReport, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FitReportSave : public ::testing::Test {
protected:
    // Only S is set; temperature and cell count stay as the form and FitThroughMenu have them by
    // default.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        form_.Edit1->setText(QStringLiteral("0.25"));
        OpenThroughMenu(form_, FitCurveFile("sweep-stepping-back.txt"));
        dialog_ = FitThroughMenu(form_);
        ASSERT_NE(dialog_, nullptr);
    }

    // 保存... with `answer` given the file dialog it opens; the result
    // dialog stays open.
    void AnswerSave(const std::function<void(QFileDialog&)>& answer)
    {
        // The click returns only when the file dialog has closed, so the answer is queued first
        // and runs in that dialog's own event loop. The lambda can hold locals by reference
        // because they outlive the click. Any other dialog is ended with -1, so that the test
        // fails on `asked` instead of hanging. `answer` must itself close the file dialog or wait
        // until something else does.
        bool asked = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                asked = true;
                answer(*files);
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                other->done(-1);
            }
        });
        dialog_->SaveButton->click();
        EXPECT_TRUE(asked) << "保存... opens a file dialog";
    }

    // 保存... with the name typed and the type chosen in the file dialog.
    void SaveThroughDialog(const QString& typed, const QString& type, QString* folderShown = nullptr)
    {
        AnswerSave([&](QFileDialog& files) {
            // Read before selectFile, because a name with an absolute path moves the dialog to
            // that path's folder and would hide where it started.
            if (folderShown != nullptr) *folderShown = files.directory().absolutePath();
            files.selectNameFilter(type);
            files.selectFile(typed);
            // QFileDialog declares accept() protected and QDialog declares it public. The call is
            // virtual, so the file dialog's own accept still runs.
            static_cast<QDialog&>(files).accept();
        });
    }

    TForm1 form_;
    QTemporaryDir folder_;
    TFitResultDialog* dialog_ = nullptr;
};

TEST_F(FitReportSave, TheChosenTypeNamesAFileWithoutExtensionAndTheFolderIsKept)
{
    const QString base = QDir(folder_.path()).filePath(QStringLiteral("report"));
    SaveThroughDialog(base, QStringLiteral("JSON (*.json)"));
    EXPECT_EQ(FileBytes(base + QStringLiteral(".json")),
              QByteArray::fromStdString(dialog_->Report(TOutputFormat::Json)));
    SaveThroughDialog(base + QStringLiteral(".csv"), QStringLiteral("テキスト (*.txt)"));
    EXPECT_EQ(FileBytes(base + QStringLiteral(".csv")), QByteArray::fromStdString(dialog_->Report(TOutputFormat::Csv)))
        << "a name's own extension decides";

    // The next fit's dialog starts where the last report went.
    TFitResultDialog* next = FitThroughMenu(form_);
    ASSERT_NE(next, nullptr);
    // AnswerSave clicks the button of dialog_, so it must point at the new result before the next
    // save.
    dialog_ = next;
    QString shown;
    SaveThroughDialog(base + QStringLiteral("2.txt"), QStringLiteral("テキスト (*.txt)"), &shown);
    EXPECT_EQ(shown, QDir(folder_.path()).absolutePath());
}

TEST_F(FitReportSave, AFailedSaveNamesTheFileAndLeavesNothing)
{
    QStringList paths = {QDir(folder_.path()).filePath(QStringLiteral("missing/fit.csv"))};
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("locked")));
    const QString locked = QDir(folder_.path()).filePath(QStringLiteral("locked"));
    // Without write permission no file can be made in the folder, while read and execute still let
    // the test list it and look names up at the end.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Root writes into it all the same.
    if (QFile probe(QDir(locked).filePath(QStringLiteral("probe"))); !probe.open(QIODevice::WriteOnly))
        paths << QDir(locked).filePath(QStringLiteral("fit.txt"));
    else
        probe.remove();
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // A new reader for each path, so that the count of one box belongs to this save alone.
        TBoxReader boxes;
        EXPECT_FALSE(dialog_->SaveReport(path));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // Only the start is compared: the reason after the line break is left open, since the two
        // paths fail differently.
        EXPECT_TRUE(boxes.Boxes()[0].text.startsWith(QDir::toNativeSeparators(path) +
                                                     QStringLiteral(" に保存できませんでした。\n")))
            << boxes.Boxes()[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
    // Hidden entries count too, so a temporary file left behind by the save would be found.
    EXPECT_EQ(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

// The figures of the check side by side, as the window writes numbers.
struct TFiguresCase {
    const char* name;
    const char* text; // the curve, pasted
    double S;
};

// Points of the default cell's curve from `from` to `to` volts.
std::string DefaultCellText(double from, double to, int count)
{
    // Both ends are included, so `count` must be at least 2 or the division is by zero. From -0.2
    // to 0.75 with 96 points the step is 0.95 / 95 = 0.01 V. Round-trip numbers let the reader get
    // back exactly the doubles computed here.
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double V = from + (to - from) * i / (count - 1);
        text += RoundTripNumber(V) + '\t' + RoundTripNumber(ModelCurrent(kDefaultCell, V)) + '\n';
    }
    return text;
}

// A fit started before 保存... that ends while its file dialog is open
// replaces the dialog: the file dialog goes with it, and nothing is saved.
TEST_F(FitReportSave, ANewFitEndingWhileTheFileDialogIsOpenTakesItAway)
{
    // Twenty thousand points: the fit is still running when the file dialog opens.
    PasteThroughMenu(form_, QString::fromStdString(DefaultCellText(-0.2, 0.72, 20000)));
    // フィット, leaving the last result open (AnswerFitConditions closes it).
    QTimer::singleShot(0, [] {
        // Queued before the trigger, since the conditions dialog is modal and holds trigger()
        // until it is answered.
        if (auto* conditions = qobject_cast<TFitConditionsDialog*>(QApplication::activeModalWidget()))
            conditions->FitButton->click();
    });
    form_.FitMeasured1->trigger();
    ASSERT_TRUE(form_.MeasuredFit().Running());
    // A QPointer turns null when its dialog is destroyed, which the wait below watches for;
    // dialog_ would just dangle.
    const QPointer<TFitResultDialog> old(dialog_);
    const QString path = QDir(folder_.path()).filePath(QStringLiteral("fit.txt"));
    AnswerSave([&](QFileDialog& files) {
        // With a name already chosen, a file dialog that ended by accepting would leave fit.txt
        // behind for the check after it.
        files.selectFile(path);
        EXPECT_TRUE(WaitUntil([this] { return !form_.MeasuredFit().Running(); }));
        EXPECT_TRUE(WaitUntil([&old] { return old.isNull(); })) << "the new result closes the old dialog";
    });
    EXPECT_FALSE(QFile::exists(path));
    // Asked of the form, because dialog_ still holds the address of the destroyed dialog.
    ASSERT_NE(form_.MeasuredFit().Dialog(), nullptr);
    EXPECT_TRUE(form_.MeasuredFit().Dialog()->isVisible());
}

class FitFigures : public ::testing::Test {
protected:
    // Pastes `text`, fits it, and checks the figures table against the
    // library's check of the same points; returns the notes shown.
    QStringList FitAndCompare(const std::string& text, double S = 0.5)
    {
        form_.Edit1->setText(QString::fromStdString(ShortestNumber(S)));
        PasteThroughMenu(form_, QString::fromStdString(text));
        TFitResultDialog* dialog = FitThroughMenu(form_);
        if (dialog == nullptr) {
            // ASSERT macros return void and can't be used in a function with a result, so the
            // failure is added by hand.
            ADD_FAILURE() << "no result";
            return {};
        }
        // The form is given only S, so the 300 K and 1 cell here must equal its defaults, or the
        // two fits would differ.
        const TFitResult result = FitCurve(ReadCurveText(text).Value().points, {S, 300, 1});
        const TFitCheck check = CheckFit(result);
        const QTableWidget& table = *dialog->Figures;
        EXPECT_EQ(table.rowCount(), 4);
        EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("データ"));
        EXPECT_EQ(table.horizontalHeaderItem(2)->text(), QStringLiteral("フィット"));
        const QStringList captions = {"Voc [V]", "Isc [A]", "Pmax [W]", "FF"};
        // The captions stand in the order of the check's `values`, so one row number serves both:
        // row 0 is Voc, row 3 is FF.
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(captions[row].toStdString());
            EXPECT_EQ(table.item(row, 0)->text(), captions[row]);
            const auto shown = [](const std::optional<double>& value) {
                return value ? QString::fromStdString(FormatResult(*value)) : QStringLiteral("—");
            };
            EXPECT_EQ(table.item(row, 1)->text(), shown(check.data.values[static_cast<std::size_t>(row)]));
            EXPECT_EQ(table.item(row, 2)->text(), shown(check.fit.values[static_cast<std::size_t>(row)]));
        }
        const QString notes = dialog->FigureNotes->text();
        // isVisibleTo asks whether the label would show if the dialog did, so the answer doesn't
        // depend on windows being on screen; this fixture never shows its form.
        EXPECT_EQ(dialog->FigureNotes->isVisibleTo(dialog), !notes.isEmpty());
        // Splitting an empty string gives a list of one empty string, which would not equal the
        // empty list expected when there are no notes.
        return notes.isEmpty() ? QStringList() : notes.split(u'\n');
    }

    static QString Line(const QString& text) { return QStringLiteral("・") + fitmessages::Sentence(text); }

    TForm1 form_;
};

TEST_F(FitFigures, AWholeCurveHasEveryFigureAndNoNote)
{
    // The points run from reverse voltage to beyond open circuit, so the data crosses both axes
    // and yields Isc and Voc without extrapolation.
    EXPECT_EQ(FitAndCompare(DefaultCellText(-0.2, 0.75, 96)), QStringList());
}

TEST_F(FitFigures, PointsThatStopShortOfOpenCircuitHaveNoDataVocAndSaySo)
{
    // At 0.55 V the current has not yet changed sign, so the data has no Voc, and FF, which
    // divides by Voc, goes missing with it. Isc and Pmax remain, hence exactly two notes.
    const QStringList notes = FitAndCompare(DefaultCellText(-0.2, 0.55, 80));
    EXPECT_TRUE(
        notes.contains(Line(fitmessages::MissingFigureText(TFigure::Voc, true, TFigureGap::NoCurrentSignChange))))
        << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes.contains(Line(fitmessages::MissingFigureText(TFigure::FF, true, TFigureGap::MissingFactor))));
    EXPECT_EQ(notes.size(), 2) << notes.join(u'\n').toStdString();
}

TEST_F(FitFigures, ADarkCurveComparesNothingAndSaysWhy)
{
    std::string text;
    TCellParameters dark = kDefaultCell;
    // With no photocurrent a single note explains the whole comparison, in place of one for each
    // missing figure. The points run from -0.2 to 0.7 V, separated by commas here where
    // DefaultCellText uses tabs.
    dark.Jph = 0;
    for (int i = 0; i < 60; ++i) {
        const double V = -0.2 + 0.9 * i / 59;
        text += RoundTripNumber(V) + ',' + RoundTripNumber(ModelCurrent(dark, V)) + '\n';
    }
    EXPECT_EQ(FitAndCompare(text), QStringList{Line(fitmessages::DarkCurveCheckText())});
}

} // namespace
