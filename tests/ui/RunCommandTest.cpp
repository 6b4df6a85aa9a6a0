/*
 * Presses the form's Run and Clear buttons and checks what a user would then see: result fields,
 * chart points, progress bar and message boxes. The RunCommand fixture holds a shown form, and its
 * Run() returns the boxes that opened, each already closed; the parameterised suites derive from
 * it to cover input errors, arithmetic faults and the reference rows. Tests that need another
 * locale or an overridden OnPoint build their own form, and the last test opens the plain message
 * box directly.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ReferenceCells.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"
#include "ui/desktop/AppBoxes.h"

namespace {

// Replacing "." with "." changes nothing, so this only turns UTF-8 literals into QStrings for
// comparison with the fields.
std::array<QString, 7> Texts(std::array<const char*, 7> texts) { return WithSeparator(texts, u'.'); }

// gtest builds a new fixture for each test, so any old figures or curve a test looks at come from
// its own earlier Run().
class RunCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
        form_.show();
    }

    std::array<QLineEdit*, 7> Inputs() const { return InputFields(form_); }
    std::array<QString, 7> Results() const { return FieldTexts(ResultFields(form_)); }

    // Presses Run and returns every box it opened, in order.
    std::vector<TBox> Run() { return PressRun(form_); }

    TForm1 form_;
};

// Row 0 of the reference table must match the inputs a new form starts with, since tests compare
// against it without typing anything.
const std::array<QString, 7> kDefaultFigures = Texts(kReferenceTable[0].figures);
// A blank result field holds one space, not an empty string.
const std::array<QString, 7> kBlanks = Texts({" ", " ", " ", " ", " ", " ", " "});

TEST_F(RunCommand, DefaultRunShowsTheFiguresProgressAndCurve)
{
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Results(), kDefaultFigures);
    EXPECT_EQ(form_.ProgressBar1->value(), 1790);
    EXPECT_EQ(form_.Series1->Count(), 99);
    EXPECT_DOUBLE_EQ(form_.Series1->XValue(0), -0.2);
}

TEST_F(RunCommand, ClearBlanksResultsAndChartButKeepsProgressAndInputs)
{
    Run();
    form_.Button2->click();
    EXPECT_EQ(Results(), kBlanks);
    EXPECT_EQ(form_.Series1->Count(), 0);
    EXPECT_EQ(form_.ProgressBar1->value(), 1790);
    EXPECT_EQ(form_.Edit1->text(), QStringLiteral("0.5"));
}

TEST_F(RunCommand, ValidationFailureShowsThePlainBoxAndKeepsTheOldResults)
{
    // This good run fills the fields and the chart, so the checks below can tell what a refused
    // run empties (the curve) from what it leaves (figures and progress).
    Run();
    form_.Edit5->setText(QStringLiteral("0"));
    const std::vector<TBox> boxes = Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].exceptionBox);
    // The leading space and the closing ideographic space, U+3000, are part of the text compared.
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(" Rsh エラー\u3000"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Lumetta"));
    EXPECT_EQ(form_.Series1->Count(), 0);
    EXPECT_EQ(Results(), kDefaultFigures);
    EXPECT_EQ(form_.ProgressBar1->value(), 1790);
}

struct TInputErrorCase {
    const char* name;
    int field; // 0 = Edit1
    const char* text;
    const char* shown; // the exception box's text
};

// "1e400" is a well-formed number beyond the range of a double (about 1.8e308), so it gets the
// overflow message, while the other rows are refused as not being numbers and quote the text
// exactly as typed, spaces and markup included.
const TInputErrorCase kInputErrors[] = {
    {"WordInJph", 2, "abc", "'abc' は浮動小数点数ではありません."},
    {"OverflowInS", 0, "1e400", "浮動小数点数のオーバーフロー."},
    {"DigitGroupingInRsh", 4, "1,000", "'1,000' は浮動小数点数ではありません."},
    {"BlankInT", 6, "  ", "'  ' は浮動小数点数ではありません."},
    {"MarkupIsShownAsTyped", 1, "<b>x</b>", "'<b>x</b>' は浮動小数点数ではありません."},
};

class RunInputError : public RunCommand, public ::testing::WithParamInterface<TInputErrorCase> {};

// With field 2, "abc" goes into Edit3 and "0" into Edit4 to Edit7; a single box carrying the
// message for "abc" shows that reading stopped there. For field 6 no later field is left, so that
// row checks only the message and the state of the form.
TEST_P(RunInputError, ShowsTheExceptionBoxAndReadsNoLaterField)
{
    Run();
    const TInputErrorCase& c = GetParam();
    Inputs()[static_cast<std::size_t>(c.field)]->setText(QString::fromUtf8(c.text));
    // Later fields that would give their own error if read.
    for (std::size_t i = static_cast<std::size_t>(c.field) + 1; i < 7; ++i) Inputs()[i]->setText(QStringLiteral("0"));

    const std::vector<TBox> boxes = Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].exceptionBox);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Lumetta"));
    EXPECT_EQ(form_.Series1->Count(), 0);
    EXPECT_EQ(Results(), kDefaultFigures);
}

INSTANTIATE_TEST_SUITE_P(Texts, RunInputError, ::testing::ValuesIn(kInputErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Both texts mean 0.5, the default of Edit1, so the default figures must come out again.
TEST_F(RunCommand, SpacedAndSignedTextsConvert)
{
    form_.Edit1->setText(QStringLiteral(" 0.5 "));
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Results(), kDefaultFigures);

    form_.Edit1->setText(QStringLiteral("+5e-1"));
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(Results(), kDefaultFigures);
}

struct TFaultCase {
    const char* name;
    std::array<const char*, 7> inputs;
    const char* shown;
    int points; // on the chart when the fault ends the run
};

// These inputs all convert as numbers, and the error comes later, from the calculation. The first
// and last rows share a message but differ in when it comes: before any point is drawn, or after
// 113 of them.
const TFaultCase kFaults[] = {
    {"JoZeroHugeRs", {"0.5", "0", "0.01", "100000", "50000", "1", "300"}, "不正な浮動小数点数演算命令.", 0},
    {"TDenormal", {"0.5", "1e-13", "0.01", "10", "50000", "1", "1e-310"}, "0 による浮動小数点数除算.", 0},
    {"TTinyRsHuge", {"0.5", "1e-13", "0.01", "1e10", "50000", "1", "1e-297"}, "浮動小数点数のオーバーフロー.", 0},
    // exp overflows only once the junction voltage passes about 18.4 V, at 0.93 V
    {"JoZeroMidSweep", {"0.5", "0", "0.01", "3500", "1e6", "1", "300"}, "不正な浮動小数点数演算命令.", 113},
};

class RunFault : public RunCommand, public ::testing::WithParamInterface<TFaultCase> {};

TEST_P(RunFault, ShowsItsMessageAndKeepsWhatWasDrawn)
{
    const TFaultCase& c = GetParam();
    for (std::size_t i = 0; i < 7; ++i) Inputs()[i]->setText(QString::fromUtf8(c.inputs[i]));
    const std::vector<TBox> boxes = Run();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].exceptionBox);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(form_.Series1->Count(), c.points);
    // Points start at -0.2 V and lie 0.01 V apart, so the 113th, at index 112, is at -0.2 + 1.12 =
    // 0.92 V, the last one before the fault at 0.93 V. Rows without points are skipped, as their
    // index would be -1.
    if (c.points > 0) {
        EXPECT_NEAR(form_.Series1->XValue(c.points - 1), 0.92, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RunFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunCommand, FigureNotReportedByThisRunIsBlankNotStale)
{
    Run();
    ASSERT_EQ(form_.Edit14->text(), QStringLiteral("50000"));
    form_.Edit5->setText(QStringLiteral("1e9"));
    Run();
    EXPECT_EQ(form_.Edit14->text(), QStringLiteral(" "));
    // A figure that is still reported shows that the second run got through, so the blank above is
    // not the result of a refused run.
    EXPECT_EQ(form_.Edit8->text(), QStringLiteral("0.66"));
}

class RunTable : public RunCommand, public ::testing::WithParamInterface<TReferenceCell> {};

TEST_P(RunTable, ShowsTheReferenceFigures) { ExpectReferenceRun(form_, GetParam(), u'.'); }

INSTANTIATE_TEST_SUITE_P(Reference, RunTable, ::testing::ValuesIn(kReferenceTable),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler keeps the event loop for itself: nothing queued before Run is
// handled until the sweep is over.
class TEventWatchingForm : public TForm1 {
public:
    bool timerFired = false;
    bool firedDuringSweep = false;
    void OnPoint(double V, double I) override
    {
        // Stays true once a point has arrived after the timer fired, so one late check covers the
        // whole sweep.
        firedDuringSweep = firedDuringSweep || timerFired;
        TForm1::OnPoint(V, I);
    }
};

TEST(RunEvents, NoOtherEventIsProcessedDuringTheSweep)
{
    TEventWatchingForm form;
    form.show();
    // A zero timer is due at once but fires only when events are processed. It is queued before
    // the click, so a handler that processed events between points would let it fire in time for
    // OnPoint to notice.
    QTimer::singleShot(0, [&] { form.timerFired = true; });
    form.Button1->click();
    EXPECT_FALSE(form.firedDuringSweep);
    EXPECT_EQ(form.Series1->Count(), 99);
    // Running the event loop now shows that the timer had really been pending; otherwise the check
    // above would prove nothing.
    QTRY_VERIFY(form.timerFired);
}

TEST(RunDecimalSeparator, CommaLocaleReadsAndWritesCommas)
{
    // Copies the current default so that it can be put back by hand at the end. Keep to EXPECT in
    // between: a failing ASSERT would return early and leave the German default to later tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        TForm1 form;
        form.show();
        form.Button1->click();
        EXPECT_EQ(form.Edit9->text(), QStringLiteral("0,004999"));
        EXPECT_EQ(form.Edit8->text(), QStringLiteral("0,66"));
    }
    QLocale::setDefault(previous);
}

TEST(PlainMessageBox, HasNoIconOneOkButtonAndClosesOnEnterAndEsc)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        bool closedByKey = false;
        QString title, text;
        int buttons = 0, maxWidth = 0;
        QPoint centre;
        // ShowMessage blocks in its own modal loop, so the probe has to be set up first; its check
        // runs inside that loop and copies what it sees into the locals compared afterwards.
        TModalProbe probe([&](QWidget* modal) {
            ASSERT_NE(modal, nullptr);
            title = modal->windowTitle();
            text = modal->findChild<QLabel*>()->text();
            buttons = static_cast<int>(modal->findChildren<QPushButton*>().size());
            EXPECT_EQ(modal->findChildren<QPushButton*>().at(0)->text(), QStringLiteral("OK"));
            EXPECT_TRUE(modal->findChild<QLabel*>()->wordWrap());
            EXPECT_EQ(modal->findChild<QLabel*>()->pixmap().isNull(), true);
            maxWidth = modal->findChild<QLabel*>()->maximumWidth();
            centre = modal->geometry().center();
            QTest::keyClick(KeyTarget(modal), static_cast<Qt::Key>(key));
            // Must be read here, straight after the key: the probe ends every dialog still open
            // once this check returns, so later a box that ignored the key would look closed too.
            closedByKey = !modal->isVisible();
        });
        appboxes::ShowMessage(QString::fromUtf8(" T エラー\u3000"));
        EXPECT_TRUE(probe.Ran());
        EXPECT_TRUE(closedByKey) << key;
        EXPECT_EQ(title, QStringLiteral("Lumetta"));
        EXPECT_EQ(text, QString::fromUtf8(" T エラー\u3000"));
        EXPECT_EQ(buttons, 1);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(maxWidth, screen.width() / 2);
        // Centred to within the window frame's thickness, which is only known once shown.
        EXPECT_LE((centre - screen.center()).manhattanLength(), 4);
    }
}

} // namespace
