/*
 * Checks how an exception's text is completed and how the box that reports it looks. A table of
 * messages runs through one parameterised test, then a real box is raised and a probe, set up
 * beforehand, reads its properties and clicks it away while it is open.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <ostream>
#include <stdexcept>

#include "tests/ui/WindowTestSupport.h"
#include "ui/AppBoxes.h"

namespace {

struct TTextCase {
    const char* name;
    const char* message;
    const char* shown;
};

// The last character decides: '.' is 0x2E, so '/' (0x2F) gains a period while ',' (0x2C), ')'
// (0x29) and a blank (0x20) do not.
const TTextCase kTextCases[] = {
    {"Japanese", "浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー."},
    {"ConversionError", "'abc' は浮動小数点数ではありません", "'abc' は浮動小数点数ではありません."},
    {"Letter", "abc", "abc."},
    {"SlashJustAfterPeriod", "a/", "a/."},
    {"AlreadyAPeriod", "done.", "done."},
    {"CommaSortsBefore", "a,", "a,"},
    {"ClosingParenthesis", "(x)", "(x)"},
    {"Blank", "x ", "x "},
    {"OutsideTheBmp", "\U0001F600", "\U0001F600."},
    {"Empty", "", ""},
};

// GoogleTest finds this by argument lookup and prints the row's name for a failing case.
void PrintTo(const TTextCase& row, std::ostream* out)
{
    *out << row.name;
}

class ExceptionText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ExceptionText, AppendsAPeriodOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(appboxes::ExceptionText(GetParam().message), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, ExceptionText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TTextCase>& info) { return info.param.name; });

TEST(ExceptionBox, IsAnApplicationModalStopBoxWithOneOkButton)
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
    struct TShown {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        Qt::WindowModality modality = Qt::NonModal;
        QList<QAbstractButton*> buttons;
        bool open = false;
    } shown;
    TModalProbe probe([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) return;
        // Copied before the click below, which closes the box.
        shown = {box->windowTitle(), box->text(),         box->icon(), box->textFormat(),
                 box->windowModality(), box->buttons(), box->isVisible()};
        box->button(QMessageBox::Ok)->click();
    });

    appboxes::ShowException(std::runtime_error("'<b>1</b>' は浮動小数点数ではありません"));
    // The application name is process-wide, so it is put back before an ASSERT can leave the test.
    QCoreApplication::setApplicationName(name);

    ASSERT_TRUE(shown.open) << "no message box was shown";
    EXPECT_EQ(shown.title, "Lumetta");
    EXPECT_EQ(shown.text, "'<b>1</b>' は浮動小数点数ではありません.");
    EXPECT_EQ(shown.format, Qt::PlainText) << "the quoted text must show as typed";
    EXPECT_EQ(shown.icon, QMessageBox::Critical);
    EXPECT_EQ(shown.modality, Qt::ApplicationModal);
    EXPECT_EQ(shown.buttons.size(), 1);
}

} // namespace
