/*
 * Checks the about box in three ways: how it opens and closes, where it appears, and how its
 * controls are laid out. Because exec blocks until the box closes, the tests that open it first
 * set up a TModalProbe whose callback acts on the box or measures it from inside the modal loop.
 * Results are copied into locals there and checked once the loop has ended.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// The application's pair of windows, with AboutBox pointing at the box.
class AboutBoxTest : public ::testing::Test {
protected:
    // The global is set before the form is shown and cleared in TearDown, which runs before the
    // fixture's members are destroyed, so it never points at a dead box.
    void SetUp() override
    {
        AboutBox = &box;
        form.show();
    }
    void TearDown() override { AboutBox = nullptr; }

    TForm1 form;
    TAboutBox box;
};

TEST_F(AboutBoxTest, HelpVersionShowsTheOneBoxModallyEveryTime)
{
    // The second round shows that closing the box leaves it reusable: the same object must come up
    // again.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        const QWidget* modal = nullptr;
        // Starts at a value the test rejects, so a callback that gets no widget cannot pass by
        // accident.
        Qt::WindowModality modality = Qt::NonModal;
        TModalProbe probe([&](QWidget* shown) {
            modal = shown;
            // Read while the box is open, since QDialog::exec makes a dialog modal just for the
            // duration of its loop.
            if (shown != nullptr) modality = shown->windowModality();
            box.OKButton->click();
        });

        form.ver1->trigger();

        EXPECT_TRUE(probe.Ran()) << "no modal loop ran";
        EXPECT_EQ(modal, &box);
        EXPECT_EQ(modality, Qt::ApplicationModal);
        EXPECT_EQ(box.result(), QDialog::Accepted);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(AboutBoxTest, IsCentredOnTheScreen)
{
    QRect shownAt;
    QRect screen;
    TModalProbe probe([&](QWidget* shown) {
        if (shown == nullptr) return;
        shownAt = shown->frameGeometry();
        screen = shown->screen()->availableGeometry();
    });

    form.ver1Click();

    ASSERT_TRUE(probe.Ran());
    // Manhattan length adds both offsets: 1 px off in x and 1 px in y passes, 2 px and 1 px fails.
    // The slack absorbs the integer rounding of QRect::center.
    EXPECT_LE((shownAt.center() - screen.center()).manhattanLength(), 2)
        << "shown at " << shownAt.x() << "," << shownAt.y();
}

// Offscreen windows get a frame of 2 px a side, which the platform applies
// to positions in its own way; within it, both showings sit centred. (Under a
// real window manager the frame differs most, a title bar above and a thin
// edge below, and the first showing used to sit half a title bar too high.)
TEST(AboutBoxFirstShowing, SitsCentredOnTheScreenAtItsDesignedSize)
{
    // Built here and not taken from the fixture, because a first showing has no earlier position
    // or frame size to rely on.
    TAboutBox box; // never shown before
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        QRect frame, client, screen;
        TModalProbe probe([&](QWidget* shown) {
            if (shown == nullptr) return;
            frame = shown->frameGeometry();
            client = shown->geometry();
            screen = shown->screen()->availableGeometry();
        });
        box.exec();
        ASSERT_TRUE(probe.Ran());
        EXPECT_EQ(client.size(), QSize(298, 213));
        // The left border's width serves as the tolerance on both axes: a 2 px frame allows 2 px.
        // Without a frame, max keeps 1 px for rounding.
        const int frameWidth = client.left() - frame.left();
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), std::max(1, frameWidth));
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), std::max(1, frameWidth));
    }
}

class AboutBoxKey : public AboutBoxTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(AboutBoxKey, PressesOk)
{
    // GetParam is static, so the lambda needs no capture to read the key.
    TModalProbe probe([](QWidget* shown) {
        if (shown != nullptr) QTest::keyClick(KeyTarget(shown), GetParam());
    });

    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(probe.Ran());
}

// Qt reports the main Return key and the keypad's Enter as different keys, so each gets its own
// case.
INSTANTIATE_TEST_SUITE_P(Keys, AboutBoxKey, ::testing::Values(Qt::Key_Return, Qt::Key_Enter),
                         [](const ::testing::TestParamInfo<Qt::Key>& info) {
                             return info.param == Qt::Key_Return ? "Return" : "Enter";
                         });

TEST_F(AboutBoxTest, EscDoesNothingAndTheCloseBoxCancels)
{
    bool openAfterEsc = false;
    TModalProbe probe([&](QWidget* shown) {
        if (shown == nullptr) return;
        // QDialog rejects on Esc by default. The key goes both to KeyTarget's widget and to the
        // box itself, and visibility is sampled before close, which is then what produces
        // Rejected.
        QTest::keyClick(KeyTarget(shown), Qt::Key_Escape);
        QTest::keyClick(shown, Qt::Key_Escape);
        openAfterEsc = shown->isVisible();
        shown->close();
    });

    EXPECT_EQ(box.exec(), QDialog::Rejected);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBoxTest, IsAFixedDialogWithADefaultOkButton)
{
    EXPECT_EQ(box.objectName(), "AboutBox");
    EXPECT_EQ(box.windowTitle(), "バージョン情報");
    // Equal minimum and maximum sizes are what keep the user from resizing the box.
    EXPECT_EQ(box.minimumSize(), QSize(298, 213));
    EXPECT_EQ(box.maximumSize(), QSize(298, 213));
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.Panel1->frameShape(), QFrame::Box);
    EXPECT_EQ(box.Panel1->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(32, 32));
    EXPECT_TRUE(box.ProgramIcon->hasScaledContents());
    EXPECT_TRUE(box.Comments->wordWrap());
}

// One control of the about box. Labels may be wider than designed when the
// stand-in font needs it, never narrower.
struct TAboutCase {
    // Used both as the object name to look up and as the test's name suffix, so it must be unique
    // and made of letters, digits or underscores.
    const char* name;
    const char* parent;
    // Relative to the parent, not to the box: Version at x = 88 lies 96 px from the box's left
    // edge, since Panel1 starts at 8.
    QRect geometry;
    const char* caption;
};

const TAboutCase kAboutControls[] = {
    {"Panel1", "AboutBox", {8, 8, 281, 161}, ""},
    {"ProgramIcon", "Panel1", {8, 8, 65, 57}, ""},
    {"ProductName", "Panel1", {88, 16, 101, 12}, "Lumetta"},
    {"Version", "Panel1", {88, 40, 63, 12}, "Version_1.10"},
    {"Copyright", "Panel1", {8, 80, 113, 12}, "© 2003 Lumetta"},
    {"Comments", "Panel1", {8, 104, 153, 24}, "Comments　2003年6月6日"},
    {"OKButton", "AboutBox", {111, 180, 75, 25}, "OK"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TAboutCase.
void PrintTo(const TAboutCase& row, std::ostream* out) { *out << row.name; }

class AboutBoxControl : public ::testing::TestWithParam<TAboutCase> {};

TEST_P(AboutBoxControl, HasItsParentGeometryAndCaption)
{
    const TAboutCase& row = GetParam();
    const TAboutBox box;
    // The search is recursive and finds Panel1's children too, hence the separate check of the
    // direct parent.
    const auto* control = box.findChild<QWidget*>(row.name);
    ASSERT_NE(control, nullptr);
    const QWidget* parent = control->parentWidget();
    ASSERT_NE(parent, nullptr);

    EXPECT_EQ(parent->objectName(), row.parent);
    EXPECT_EQ(Caption(control), QString::fromUtf8(row.caption));
    const auto* label = qobject_cast<const QLabel*>(control);
    // Only labels with text may grow. ProgramIcon, a label holding just a pixmap, goes to the
    // exact comparison along with the panel and the button.
    if (label != nullptr && !label->text().isEmpty()) {
        EXPECT_EQ(control->pos(), row.geometry.topLeft());
        EXPECT_EQ(control->height(), row.geometry.height());
        EXPECT_GE(control->width(), row.geometry.width());
        // All on one line, as designed.
        EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(label->text()));
    } else {
        EXPECT_EQ(control->geometry(), row.geometry);
    }
    // Catches a label that has grown past its parent's edge: Comments starts at 8 in a panel 281
    // wide, so it may be at most 273 wide.
    EXPECT_TRUE(parent->rect().contains(control->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Controls, AboutBoxControl, ::testing::ValuesIn(kAboutControls),
                         [](const ::testing::TestParamInfo<TAboutCase>& info) { return info.param.name; });

} // namespace
