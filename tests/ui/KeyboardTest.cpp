/*
 * Drives the main window with synthetic keys and clicks, then checks which menu, button or field
 * reacted and where the focus went. The fixture shows a fresh window with the focus in Edit1, and
 * the tests start from there. QTest hands a key to the widget named in the call, not to the one
 * that has the focus, so the focus itself is checked separately. Keys with several variants run as
 * parameterised tests over small tables.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "ui/chart/Chart.h"

namespace {

// The main window, shown and active, with the focus in the first field.
class MainWindowKeyboard : public ::testing::Test {
protected:
    // Focus exists only in an active window, so activation is awaited before setFocus. A failed
    // ASSERT here makes gtest skip the test body, so no test runs from a wrong starting state.
    void SetUp() override
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.Edit1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), form.Edit1);
    }

    // The key goes to Edit1, so callers must still have the focus there.
    void PressMenuKey(Qt::Key key)
    {
        // Alt alone comes with its own modifier, as a keyboard sends it.
        QTest::keyClick(form.Edit1, key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    }

    TForm1 form;
};

// The fixture supplies the window and WithParamInterface supplies GetParam, so each TEST_P of this
// class runs once for F10 and once for Alt.
class MenuBarKey : public MainWindowKeyboard, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(MenuBarKey, ActivatesTheMenuBarAtItsFirstMenu)
{
    PressMenuKey(GetParam());
    EXPECT_EQ(form.MainMenu1->activeAction(), form.File1->menuAction());
    // Alt only marks the title; F10 opens the menu under it, as GTK programs do.
    if (GetParam() == Qt::Key_Alt) {
        EXPECT_TRUE(form.MainMenu1->hasFocus());
        EXPECT_FALSE(form.File1->isVisible());
    } else {
        EXPECT_TRUE(form.File1->isVisible());
        // No entry is marked yet, so a following Down lands on the first entry and does not skip
        // it.
        EXPECT_EQ(form.File1->activeAction(), nullptr);
    }
}

TEST_P(MenuBarKey, ThenDownAndReturnReachExit)
{
    PressMenuKey(GetParam());
    // After Alt the menu is still closed and this Down has to open it; after F10 it is open
    // already. Both ways must end on Exit1.
    QTest::keyClick(form.MainMenu1, Qt::Key_Down);
    ASSERT_TRUE(form.File1->isVisible());
    EXPECT_EQ(form.File1->activeAction(), form.Exit1);
    QTest::keyClick(form.File1, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible()) << "終了 closes the window";
}

TEST_P(MenuBarKey, ThenRightMovesToHelp)
{
    PressMenuKey(GetParam());
    QTest::keyClick(form.MainMenu1, Qt::Key_Right);
    EXPECT_EQ(form.MainMenu1->activeAction(), form.Help1->menuAction());
}

TEST_P(MenuBarKey, ThenEscGivesTheFocusBack)
{
    PressMenuKey(GetParam());
    // Sent to the menu bar itself, one Esc is enough even when F10 has opened the menu. Sent to
    // File1, it would only close the menu and leave the title marked.
    QTest::keyClick(form.MainMenu1, Qt::Key_Escape);
    EXPECT_EQ(form.MainMenu1->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
}

TEST_F(MainWindowKeyboard, AltPressedAgainLeavesTheMenuBar)
{
    PressMenuKey(Qt::Key_Alt);
    QTest::keyClick(form.MainMenu1, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(form.MainMenu1->activeAction(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
}

TEST_F(MainWindowKeyboard, F10ReachesTheMenuBarFromEveryControl)
{
    // The ends of the two field groups plus both buttons. Each round must leave the menu bar
    // completely, because the next one starts by moving the focus.
    for (QWidget* control : std::initializer_list<QWidget*>{form.Edit7, form.Button1, form.Edit14, form.Button2}) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus();
        QTest::keyClick(control, Qt::Key_F10);
        EXPECT_TRUE(form.File1->isVisible());
        // Esc closes the menu and keeps its title marked; a second Esc leaves.
        QTest::keyClick(form.File1, Qt::Key_Escape);
        EXPECT_FALSE(form.File1->isVisible());
        EXPECT_EQ(form.MainMenu1->activeAction(), form.File1->menuAction());
        QTest::keyClick(form.MainMenu1, Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), control);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuBarKey, ::testing::Values(Qt::Key_F10, Qt::Key_Alt),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             return info.param == Qt::Key_F10 ? "F10" : "Alt";
                         });

TEST_F(MainWindowKeyboard, MenuCaptionsKeepNoMnemonic)
{
    for (const QAction* action : {form.File1->menuAction(), form.Help1->menuAction(), form.Exit1, form.ver1})
        EXPECT_FALSE(action->text().contains(u'&')) << action->text().toStdString();
}

// The button is given by object name because the table is built before any window exists; the test
// looks it up in its own form.
struct TButtonKeyCase {
    const char* name;
    const char* button;
    Qt::Key key;
    // Enter on the keypad carries KeypadModifier, unlike Return.
    Qt::KeyboardModifiers modifiers;
};

const TButtonKeyCase kButtonKeys[] = {
    {"RunByReturn", "Button1", Qt::Key_Return, Qt::NoModifier},
    {"RunByKeypadEnter", "Button1", Qt::Key_Enter, Qt::KeypadModifier},
    {"RunBySpace", "Button1", Qt::Key_Space, Qt::NoModifier},
    {"ClearByReturn", "Button2", Qt::Key_Return, Qt::NoModifier},
    {"ClearByKeypadEnter", "Button2", Qt::Key_Enter, Qt::KeypadModifier},
    {"ClearBySpace", "Button2", Qt::Key_Space, Qt::NoModifier},
};

class ButtonKey : public MainWindowKeyboard, public ::testing::WithParamInterface<TButtonKeyCase> {};

TEST_P(ButtonKey, PressesTheFocusedButtonOnce)
{
    auto* button = form.findChild<QPushButton*>(GetParam().button);
    ASSERT_NE(button, nullptr);
    auto* other = button == form.Button1 ? form.Button2 : form.Button1;
    // Counting both buttons shows that the key reached the focused one only, and a count of
    // exactly 1 catches a key handled twice.
    QSignalSpy pressed(button, &QPushButton::clicked);
    QSignalSpy otherPressed(other, &QPushButton::clicked);
    button->setFocus();
    QTest::keyClick(button, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(otherPressed.count(), 0);
}

TEST_F(MainWindowKeyboard, ReturnOnRunRunsAndOnClearClears)
{
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key_Return);
    // The untouched default inputs give 0.66 and a curve of 99 points. Clearing writes a single
    // space, not an empty text.
    EXPECT_EQ(form.Edit8->text(), "0.66");
    EXPECT_EQ(form.Series1->Count(), 99);
    form.Button2->setFocus();
    QTest::keyClick(form.Button2, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(form.Edit8->text(), " ");
    EXPECT_EQ(form.Series1->Count(), 0);
}

TEST_F(MainWindowKeyboard, ReturnInAnInputFieldPressesNoButton)
{
    QSignalSpy run(form.Button1, &QPushButton::clicked);
    QSignalSpy clear(form.Button2, &QPushButton::clicked);
    QTest::keyClick(form.Edit1, Qt::Key_Return);
    EXPECT_EQ(run.count() + clear.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonKey, ::testing::ValuesIn(kButtonKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Ctrl+Q ---------------------------------------------------------------------

TEST_F(MainWindowKeyboard, CtrlQQuitsFromEveryControlAsExitDoes)
{
    for (const char* name : {"Edit1", "Button1", "Edit14", "Button2", "Chart1"}) {
        SCOPED_TRACE(name);
        // Ctrl+Q closes the window, so each control gets a new one. It must be activated
        // explicitly, because the fixture's form is still open and was active before it.
        TForm1 window;
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(MainWindowKeyboard, CtrlQIsAShortcutOnlyAndTheMenuLooksAsDesigned)
{
    // A shortcut set on the action would be drawn beside its caption in the menu.
    EXPECT_TRUE(form.Exit1->shortcut().isEmpty());
    EXPECT_EQ(form.Exit1->text(), "終了");
    // Taken before the key press: a field reading "0.5" must then read "0.5q", so the cursor has
    // to stand at the end.
    const QString typed = form.Edit1->text() + QStringLiteral("q");
    QTest::keyClick(form.Edit1, Qt::Key_Q);
    EXPECT_TRUE(form.isVisible()) << "Q alone types into the field";
    EXPECT_EQ(form.Edit1->text(), typed);
}

// ---- the chart's keyboard -----------------------------------------------------------

TEST_F(MainWindowKeyboard, AClickGivesTheChartTheFocusButTabPassesItBy)
{
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, form.Chart1->Layout().plot.center());
    EXPECT_EQ(QApplication::focusWidget(), form.Chart1);

    // From the first field, Tab visits the designed order and comes back.
    const std::vector<QWidget*> designed = {
        form.Edit1, form.Edit2, form.Edit3,  form.Edit4,  form.Edit5,  form.Edit6,  form.Edit7,  form.Button1,
        form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13, form.Edit14, form.Button2};
    form.Edit1->setFocus();
    std::vector<QWidget*> visited;
    // The focus is noted before each Tab, so the list starts with Edit1, and the sixteenth Tab,
    // pressed on Button2, must lead back to it. The chart would show up as an extra entry.
    for (std::size_t i = 0; i < designed.size(); ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, designed);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
}

struct TMenuKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const TMenuKeyCase kMenuKeys[] = {
    {"MenuKey", Qt::Key_Menu, Qt::NoModifier},
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier},
};

class ChartMenuKey : public MainWindowKeyboard, public ::testing::WithParamInterface<TMenuKeyCase> {
protected:
    // Runs even when an ASSERT has ended the test early, so an open menu is not left behind for
    // the next test.
    void TearDown() override { form.ChartMenu->hide(); }
};

TEST_P(ChartMenuKey, OpensTheChartMenuOnceTheChartHasTheFocus)
{
    // The spy is set up before the key press in the field, so the count of 1 below also shows that
    // the field's press asked for no menu.
    QSignalSpy asked(form.Chart1, &TChart::ContextMenuRequested);
    QTest::keyClick(form.Edit1, GetParam().key, GetParam().modifiers);
    EXPECT_FALSE(form.ChartMenu->isVisible()) << "not from a field";

    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, form.Chart1->Layout().plot.center());
    ASSERT_EQ(QApplication::focusWidget(), form.Chart1);
    QTest::keyClick(form.Chart1, GetParam().key, GetParam().modifiers);
    ASSERT_TRUE(form.ChartMenu->isVisible());
    EXPECT_EQ(asked.count(), 1);
    // The menu should open at the centre of the plot; the point tested lies one pixel further in,
    // clear of the menu's corner.
    EXPECT_TRUE(form.ChartMenu->geometry().contains(form.Chart1->mapToGlobal(form.Chart1->Layout().plot.center()) +
                                                    QPoint(1, 1)));
    // Shift+F10 must not also act as the plain F10 that opens the first menu.
    EXPECT_FALSE(form.File1->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Keys, ChartMenuKey, ::testing::ValuesIn(kMenuKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowKeyboard, F10FromTheChartStillOpensTheFirstMenu)
{
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, form.Chart1->Layout().plot.center());
    QTest::keyClick(form.Chart1, Qt::Key_F10);
    EXPECT_TRUE(form.File1->isVisible());
    EXPECT_FALSE(form.ChartMenu->isVisible());
    // Closes the menu and then leaves the bar, so no popup is open when the form is destroyed.
    QTest::keyClick(form.File1, Qt::Key_Escape);
    QTest::keyClick(form.MainMenu1, Qt::Key_Escape);
}

} // namespace
