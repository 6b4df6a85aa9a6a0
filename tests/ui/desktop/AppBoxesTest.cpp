/*
 * Checks what an exception's message box says, how the box behaves and where a framed window is
 * placed. The message texts and the positions are tables of plain inputs and results, while the
 * box itself is really opened through ShowException. That call is modal, so a probe set up
 * beforehand reads the box and clicks OK from inside it, and the checks run on the copied values
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <ostream>
#include <stdexcept>

#include "tests/ui/WindowTestSupport.h"
#include "ui/desktop/AppBoxes.h"

namespace {

struct TTextCase {
    const char* name;
    const char* message;
    const char* shown;
};

// The last character decides. '/' is U+002F, one after '.' at U+002E, and gets a period; ',' at
// U+002C, ')' at U+0029 and the blank at U+0020 sort before it and get none. The emoji is a
// surrogate pair in UTF-16, and its last unit also sorts after the period. An empty message has no
// last character and stays empty.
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

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the row
// type.
void PrintTo(const TTextCase& row, std::ostream* out) { *out << row.name; }

class ExceptionText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(ExceptionText, AppendsAPeriodOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(appboxes::ExceptionText(GetParam().message), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, ExceptionText, ::testing::ValuesIn(kTextCases),
                         [](const ::testing::TestParamInfo<TTextCase>& info) { return info.param.name; });

TEST(ExceptionBox, IsAnApplicationModalStopBoxWithOneOkButton)
{
    // The application name is global to the process. It is put back right after the box closes,
    // before the ASSERT below, which would leave the test early on failure.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
    // The defaults differ from what is expected, so a box that was never seen cannot pass. The
    // button pointers are only counted later, not followed.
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
        // Everything is copied before the click, which closes the box. The order of the values
        // must match the order of the members.
        shown = {box->windowTitle(),    box->text(),    box->icon(),     box->textFormat(),
                 box->windowModality(), box->buttons(), box->isVisible()};
        box->button(QMessageBox::Ok)->click();
    });

    // With automatic format detection Qt could take the tags for rich text and hide them.
    appboxes::ShowException(std::runtime_error("'<b>1</b>' は浮動小数点数ではありません"));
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

namespace {

// The available area is in screen coordinates, the size is the client area, and the margins are
// given as left, top, right, bottom.
struct TCentreCase {
    const char* name;
    QRect available;
    QSize size;
    QMargins frame;
    QPoint framePosition;
};

// A title bar makes the frame taller above than below: the frame, not the
// client area, is what sits centred.
const TCentreCase kCentreCases[] = {
    {"NoFrame", {0, 0, 1024, 768}, {298, 213}, {}, {363, 277}},
    {"TitleBar", {0, 0, 1024, 768}, {298, 213}, {4, 23, 4, 4}, {359, 264}},
    {"ScreenWithPanel", {0, 30, 1920, 1050}, {575, 610}, {1, 20, 1, 1}, {671, 239}},
    {"LargerThanTheScreen", {0, 0, 640, 480}, {800, 600}, {}, {-80, -60}},
};

void PrintTo(const TCentreCase& row, std::ostream* out) { *out << row.name; }

class CentredFrame : public ::testing::TestWithParam<TCentreCase> {};

// TitleBar, traced: the frame is 298 + 4 + 4 = 306 wide and 213 + 23 + 4 = 240 high, so it sits at
// (1024 - 306) / 2 = 359 and (768 - 240) / 2 = 264. With a panel, the area's own top of 30 is
// added to the offset. A frame larger than the screen gets a negative position and overhangs both
// sides equally.
TEST_P(CentredFrame, PutsTheFrameInTheMiddle)
{
    const TCentreCase& row = GetParam();
    const QPoint at = appboxes::CentredFramePosition(row.available, row.size, row.frame);
    EXPECT_EQ(at, row.framePosition);
    const QRect frame(at, row.size.grownBy(row.frame));
    // This checks the centring apart from the row's numbers. Whole pixels cannot always halve the
    // rest evenly, so one pixel is allowed.
    EXPECT_LE((frame.center() - row.available.center()).manhattanLength(), 1);
}

INSTANTIATE_TEST_SUITE_P(Boxes, CentredFrame, ::testing::ValuesIn(kCentreCases),
                         [](const ::testing::TestParamInfo<TCentreCase>& info) { return info.param.name; });

} // namespace
