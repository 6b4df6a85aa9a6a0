/*
 * Compares the main window with its fixed design: start values, locale handling, fonts and icon,
 * the place of the controls, tab order and menus. Each test builds its own TForm1, so nothing a
 * test changes in a form reaches the next. Tests that depend on separators set the default locale
 * before they create the form, because the form writes its default inputs at creation. The
 * controls are checked one by one from a table and found by object name, while the layout tests
 * measure the window as a whole.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/FontName.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/ProgramIcon.h"

namespace {

// The two locales swap the roles of period and comma: 1,234.5 in the first is 1.234,5 in the
// second. A mix-up of decimal and group separator therefore shows in either.
const QLocale kPeriodLocale(QLocale::English, QLocale::UnitedStates);
const QLocale kCommaLocale(QLocale::German, QLocale::Germany);

// The order is that of the expected text lists below, so a swapped pair of fields fails the
// comparison. A const form still hands out non-const edits, since its members are pointers.
std::array<QLineEdit*, 7> Inputs(const TForm1& form)
{
    return {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6, form.Edit7};
}

std::array<QLineEdit*, 7> Results(const TForm1& form)
{
    return {form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13, form.Edit14};
}

QStringList Texts(const std::array<QLineEdit*, 7>& edits)
{
    QStringList texts;
    for (const QLineEdit* edit : edits) texts << edit->text();
    return texts;
}

TEST(MainWindowStart, ShowsDefaultInputsBlankResultsAndNothingElse)
{
    // Declared before the form, so that it is in force while the form is built and is destroyed
    // after it.
    const TDefaultLocale locale(kPeriodLocale);
    const TForm1 form;

    EXPECT_EQ(Texts(Inputs(form)), (QStringList{"0.5", "1e-13", "0.01", "10", "50000", "1", "300"}));
    // A blank result is one space, not an empty text; the list holds seven of them.
    EXPECT_EQ(Texts(Results(form)), QStringList(7, QStringLiteral(" ")));
    EXPECT_EQ(form.DecimalSeparator(), ".");

    EXPECT_EQ(form.ProgressBar1->minimum(), 0);
    EXPECT_EQ(form.ProgressBar1->maximum(), 1800);
    EXPECT_EQ(form.ProgressBar1->value(), 0);
    EXPECT_FALSE(form.ProgressBar1->isTextVisible());

    // The form's series and the chart's are the same object, so points counted through Series1 are
    // those the chart holds.
    EXPECT_EQ(form.Series1, form.Chart1->Series());
    EXPECT_EQ(form.Series1->Count(), 0);
}

TEST(MainWindowStart, DefaultsUseTheLocalesDecimalSeparator)
{
    const TDefaultLocale locale(kCommaLocale);
    TForm1 form;

    EXPECT_EQ(form.DecimalSeparator(), ",");
    // Only 0.5 and 0.01 contain a separator; the other five defaults read the same in both
    // locales.
    EXPECT_EQ(Texts(Inputs(form)), (QStringList{"0,5", "1e-13", "0,01", "10", "50000", "1", "300"}));
}

TEST(MainWindowStart, RereadsTheSeparatorWhenTheLocaleChanges)
{
    const TDefaultLocale before(kCommaLocale);
    TForm1 form;

    // The second locale takes over while the form is alive. sendEvent returns only after the form
    // has handled the event, so the checks can follow without running an event loop.
    const TDefaultLocale after(kPeriodLocale);
    QEvent localeChange(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &localeChange);

    EXPECT_EQ(form.DecimalSeparator(), ".");
    // The defaults are written once, at creation.
    EXPECT_EQ(form.Edit1->text(), "0,5");
}

// Reads the label texts from the computed layout, not from drawn pixels, so the form need not be
// shown. The order is that of the layout, from the highest value to the lowest.
std::vector<std::string> LeftLabels(const TForm1& form)
{
    std::vector<std::string> texts;
    for (const TAxisLabel& label : form.Chart1->Layout().left.labels) texts.push_back(label.text.toStdString());
    return texts;
}

TEST(MainWindowStart, ChartLabelsUseTheLocalesSeparatorsAndFollowItsChanges)
{
    const TDefaultLocale before(kCommaLocale);
    TForm1 form;
    std::vector<std::string> texts = LeftLabels(form);
    // Sixteen labels from 0.005 down to -0.01 make 15 steps of 0.001 when evenly spaced. The
    // ASSERT also protects front() and back(), which are undefined on an empty vector.
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.front(), "0,005");
    EXPECT_EQ(texts.back(), "-0,01");
    // Checked directly, because values as small as these have no digit groups in which the
    // separator could be seen.
    EXPECT_EQ(form.Chart1->LabelSeparators().group, ".");

    const TDefaultLocale after(kPeriodLocale);
    QEvent localeChange(QEvent::LocaleChange);
    QApplication::sendEvent(&form, &localeChange);
    texts = LeftLabels(form);
    EXPECT_EQ(texts.front(), "0.005");
    EXPECT_EQ(texts.back(), "-0.01");
    EXPECT_EQ(form.Chart1->LabelSeparators().group, ",");
}

TEST(MainWindowLook, CaptionFontColourAndIcon)
{
    const TForm1 form;

    EXPECT_EQ(form.windowTitle(), "Lumetta");
    // family() returns the name that was asked for, even if no such font is installed. The
    // substitution table and the name read from the font file below show which face is really
    // used.
    EXPECT_EQ(form.font().family(), designfonts::kGothic);
    EXPECT_EQ(form.font().pixelSize(), 12);
    EXPECT_EQ(QFont::substitutes(designfonts::kGothic), QStringList{"ipapgothic"}); // Qt keeps the table in lower case
    EXPECT_EQ(ResolvedFontName(form.Label1->font()), "IPAPGothic");
    EXPECT_EQ(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));

    const QImage icon = form.windowIcon().pixmap(32, 32).toImage();
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The set keeps each colour once: a blank icon would give 1, and a smoothly scaled or shaded
    // one would soon pass 16.
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    EXPECT_LE(colours.size(), 16);
    EXPECT_GE(colours.size(), 4) << "an icon, not a blank";
}

TEST(MainWindowLook, EveryMemberCarriesItsName)
{
    const TForm1 form;
    // Other tests find controls with findChild and these names, so a renamed object would break
    // them as well.
    const std::pair<const QObject*, const char*> members[] = {
        {&form, "Form1"},
        {form.GroupBox1, "GroupBox1"},
        {form.GroupBox2, "GroupBox2"},
        {form.GroupBox3, "GroupBox3"},
        {form.Chart1, "Chart1"},
        {form.Button1, "Button1"},
        {form.Button2, "Button2"},
        {form.ProgressBar1, "ProgressBar1"},
        {form.MainMenu1, "MainMenu1"},
        {form.File1, "File1"},
        {form.Exit1, "Exit1"},
        {form.Help1, "Help1"},
        {form.ver1, "ver1"},
        {form.Edit1, "Edit1"},
        {form.Edit7, "Edit7"},
        {form.Edit8, "Edit8"},
        {form.Edit14, "Edit14"},
        {form.Label1, "Label1"},
        {form.Label6, "Label6"},
        {form.Label24, "Label24"},
        {form.Label26, "Label26"},
    };
    for (const auto& [member, name] : members) {
        // Stops before a null member is dereferenced on the next line.
        ASSERT_NE(member, nullptr) << name;
        EXPECT_EQ(member->objectName(), name);
    }
}

// One control of the main window. A width of 0 marks a label, which is 12 px
// high and as wide as its caption.
struct TControlCase {
    const char* name;
    const char* parent; // nullptr: the client area
    // In the parent's coordinates, as x, y, width, height.
    QRect geometry;
    const char* caption;
};

// Edit1 to Edit7 belong to the client area and only lie over GroupBox1, while the labels beside
// them are its children. Label1 at (48, 32) in a box at (24, 8) is therefore at (72, 40) in the
// client area, next to Edit1 at (96, 32). Edit8 to Edit14 are real children of GroupBox2, so Edit8
// at (56, 24) appears at (352, 32).
const TControlCase kControls[] = {
    {"GroupBox1", nullptr, {24, 8, 265, 201}, "入力値"},
    {"GroupBox2", nullptr, {296, 8, 233, 201}, "結果"},
    {"GroupBox3", nullptr, {24, 544, 505, 41}, ""},
    {"Chart1", nullptr, {24, 216, 400, 321}, ""},
    {"Button1", nullptr, {440, 216, 89, 193}, "実行"},
    {"Button2", nullptr, {440, 416, 89, 121}, "クリア"},
    {"ProgressBar1", nullptr, {32, 560, 489, 16}, ""},
    {"Edit1", nullptr, {96, 32, 121, 20}, ""},
    {"Edit2", nullptr, {96, 56, 121, 20}, ""},
    {"Edit3", nullptr, {96, 80, 121, 20}, ""},
    {"Edit4", nullptr, {96, 104, 121, 20}, ""},
    {"Edit5", nullptr, {96, 128, 121, 20}, ""},
    {"Edit6", nullptr, {96, 152, 121, 20}, ""},
    {"Edit7", nullptr, {96, 176, 121, 20}, ""},
    {"Label1", "GroupBox1", {48, 32, 0, 12}, "S ="},
    {"Label2", "GroupBox1", {40, 56, 0, 12}, "Jo ="},
    {"Label3", "GroupBox1", {40, 80, 0, 12}, "Jph ="},
    {"Label4", "GroupBox1", {40, 104, 0, 12}, "Rs ="},
    {"Label5", "GroupBox1", {40, 128, 0, 12}, "Rsh ="},
    {"Label6", "GroupBox1", {8, 152, 0, 12}, "因子 n ="},
    {"Label7", "GroupBox1", {48, 176, 0, 12}, "T ="},
    {"Label8", "GroupBox1", {200, 32, 0, 12}, "[cm^2]"},
    {"Label9", "GroupBox1", {200, 56, 0, 12}, "[A/cm^2]"},
    {"Label12", "GroupBox1", {200, 80, 0, 12}, "[A/cm^2]"},
    {"Label10", "GroupBox1", {200, 104, 0, 12}, "[Ω]"},
    {"Label11", "GroupBox1", {200, 128, 0, 12}, "[Ω]"},
    {"Label13", "GroupBox1", {200, 176, 0, 12}, "[K]"},
    {"Edit8", "GroupBox2", {56, 24, 121, 20}, ""},
    {"Edit9", "GroupBox2", {56, 48, 121, 20}, ""},
    {"Edit10", "GroupBox2", {56, 72, 121, 20}, ""},
    {"Edit11", "GroupBox2", {56, 96, 121, 20}, ""},
    {"Edit12", "GroupBox2", {56, 120, 121, 20}, ""},
    {"Edit13", "GroupBox2", {56, 144, 121, 20}, ""},
    {"Edit14", "GroupBox2", {56, 168, 121, 20}, ""},
    {"Label14", "GroupBox2", {16, 24, 0, 12}, "Voc ="},
    {"Label15", "GroupBox2", {24, 48, 0, 12}, "Isc ="},
    {"Label16", "GroupBox2", {16, 72, 0, 12}, "Pmax ="},
    {"Label17", "GroupBox2", {24, 104, 0, 12}, "FF ="},
    {"Label18", "GroupBox2", {32, 128, 0, 12}, "u ="},
    {"Label19", "GroupBox2", {16, 152, 0, 12}, "Roc ="},
    {"Label20", "GroupBox2", {16, 176, 0, 12}, "Rsc ="},
    {"Label21", "GroupBox2", {184, 32, 0, 12}, "[V]"},
    {"Label22", "GroupBox2", {184, 56, 0, 12}, "[A]"},
    {"Label23", "GroupBox2", {184, 80, 0, 12}, "[W]"},
    {"Label24", "GroupBox2", {184, 128, 0, 12}, "[\u332B]"},
    {"Label25", "GroupBox2", {184, 152, 0, 12}, "[Ω]"},
    {"Label26", "GroupBox2", {184, 176, 0, 12}, "[Ω]"},
};

// gtest finds this through the argument's namespace and prints the row's name in messages where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TControlCase& row, std::ostream* out) { *out << row.name; }

class MainWindowControl : public ::testing::TestWithParam<TControlCase> {};

TEST_P(MainWindowControl, HasItsParentGeometryAndCaption)
{
    const TControlCase& row = GetParam();
    const TForm1 form;
    const auto* control = form.findChild<QWidget*>(row.name);
    ASSERT_NE(control, nullptr);

    // A row without a parent name means the central widget, which has to be compared as a pointer.
    const QWidget* parent = row.parent == nullptr ? form.centralWidget() : form.findChild<QWidget*>(row.parent);
    EXPECT_EQ(control->parentWidget(), parent);
    EXPECT_EQ(Caption(control), QString::fromUtf8(row.caption));
    if (row.geometry.width() == 0) {
        EXPECT_EQ(control->pos(), row.geometry.topLeft());
        EXPECT_EQ(control->height(), 12);
        // The width depends on the font, so only a lower bound is checked: a narrower label would
        // cut off its caption.
        EXPECT_GE(control->width(), control->fontMetrics().horizontalAdvance(Caption(control)));
    } else {
        EXPECT_EQ(control->geometry(), row.geometry);
    }
    // Inside its group box; the client area's bounds are checked on their own.
    if (row.parent != nullptr) {
        // For labels this tests the real width, which the table leaves open: a caption that grows
        // past the edge of its box fails here.
        EXPECT_TRUE(parent->rect().contains(control->geometry()));
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, MainWindowControl, ::testing::ValuesIn(kControls),
                         [](const ::testing::TestParamInfo<TControlCase>& info) { return info.param.name; });

TEST(MainWindowLayout, ClientAreaBelowTheMenuBarHoldsTheControlsWithTheDesignsMargins)
{
    TForm1 form;
    // Shown first, so that the menu bar has its final height and the client area its place below
    // it.
    form.show();

    // 575 × 591: margins of 46 px to the right and 6 px below the controls.
    EXPECT_EQ(form.centralWidget()->geometry(), QRect(QPoint(0, form.MainMenu1->height()), QSize(575, 591)));
    QRect controls;
    // Direct children only: those inside a group box have coordinates relative to that box and
    // would distort the union. The first union with the empty rectangle simply gives the first
    // child.
    for (const QWidget* child : form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls |= child->geometry();
    // The two points are the inclusive corners. 24 + 505 - 1 = 528 leaves columns 529 to 574, the
    // 46 px on the right; 544 + 41 - 1 = 584 leaves rows 585 to 590, the 6 px below.
    EXPECT_EQ(controls, QRect(QPoint(24, 8), QPoint(528, 584)));
}

TEST(MainWindowLayout, NeverSmallerThanTheDesignedClientAreaButMayGrow)
{
    TForm1 form;
    form.show();
    const QSize designed = form.size();
    EXPECT_EQ(form.minimumSize(), designed);
    // Smaller than the minimum both ways, so Qt has to clamp it to the designed size.
    form.resize(300, 200);
    EXPECT_EQ(form.size(), designed);
    EXPECT_EQ(form.centralWidget()->size(), QSize(575, 591));
    form.resize(designed + QSize(100, 50));
    EXPECT_EQ(form.size(), designed + QSize(100, 50));
}

TEST(MainWindowLayout, MaximisedTheControlsKeepTheirPlacesAndRestoringGivesTheDesign)
{
    TForm1 form;
    form.show();
    const QSize designed = form.size();
    // Places and controls share one index, so the list of controls is taken once and reused after
    // maximising.
    QList<QRect> places;
    const QList<QWidget*> controls = form.centralWidget()->findChildren<QWidget*>();
    for (const QWidget* control : controls) places << control->geometry();

    form.showMaximized();
    QTRY_VERIFY(form.isMaximized());
    // The maximised state can be reported before the new size arrives. Without this wait the
    // places might be compared while the window still has its old size, which would prove nothing.
    // One grown dimension is enough.
    QTRY_VERIFY(form.width() > designed.width() || form.height() > designed.height());
    for (qsizetype i = 0; i < controls.size(); ++i)
        EXPECT_EQ(controls[i]->geometry(), places[i]) << controls[i]->objectName().toStdString();

    form.showNormal();
    QTRY_COMPARE(form.size(), designed);
}

TEST(MainWindowLook, IconStaysSharpAtScaleFactorTwo)
{
    const TForm1 form;
    // Both images are brought to one format, so that their pixels compare as equal values.
    const QImage design = ProgramIconPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    for (int factor : {2, 4, 8}) {
        SCOPED_TRACE(factor);
        const QImage large =
            form.windowIcon().pixmap(QSize(32, 32) * factor).toImage().convertToFormat(QImage::Format_ARGB32);
        // Also keeps the division below inside the design image: at factor 4 the last column, 127,
        // maps to 127 / 4 = 31.
        ASSERT_EQ(large.size(), design.size() * factor);
        // Every design pixel is a solid square: no blur between neighbours.
        int mismatches = 0;
        // Integer division maps each block of factor × factor pixels to one design pixel; at
        // factor 4, columns 4 to 7 all belong to column 1. Mismatches are counted so that a
        // blurred icon gives one failure, not thousands.
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x)
                mismatches += large.pixel(x, y) != design.pixel(x / factor, y / factor);
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(MainWindowLayout, NoCaptionRunsIntoAnEditField)
{
    const TForm1 form;
    const QWidget* client = form.centralWidget();
    for (const QLabel* label : client->findChildren<QLabel*>()) {
        // The ink, not the advance; its last column may fall under an edit's
        // 1 px frame.
        const QRect ink = label->fontMetrics().boundingRect(label->text());
        const QPoint origin = label->mapTo(client, QPoint(0, 0));
        // Ink may start beside the label's origin, hence ink.left(). Both rectangles are mapped to
        // the client area, because labels and fields can have different parents. Label6 starts at
        // 24 + 8 = 32 and Edit6 at 96, so with no offset its ink may be 65 px wide: the last
        // column, 96, is the one let through.
        const QRect drawn(origin.x() + ink.left(), origin.y(), ink.width() - 1, label->height());
        for (const QLineEdit* edit : client->findChildren<QLineEdit*>()) {
            const QRect field(edit->mapTo(client, QPoint(0, 0)), edit->size());
            EXPECT_FALSE(drawn.intersects(field))
                << label->objectName().toStdString() << " runs into " << edit->objectName().toStdString();
        }
    }
}

TEST(MainWindowLayout, ProgressBarFillsWithoutGaps)
{
    TForm1 form;
    // Half of the maximum of 1800. grab() renders the bar without the window being shown.
    form.ProgressBar1->setValue(900);
    const QImage bar = form.ProgressBar1->grab().toImage();

    // Along the middle row the filled half is one colour: no blocks.
    const int y = bar.height() / 2;
    // Sampled at a quarter of the width, well inside the filled half, and compared with three
    // quarters, inside the empty one. At 489 px these are columns 122 and 366.
    const QRgb fill = bar.pixel(bar.width() / 4, y);
    EXPECT_NE(fill, bar.pixel(bar.width() * 3 / 4, y)) << "half of the bar is filled";
    // Leaves out 4 px at either end, where the frame and the edge of the filling may have other
    // colours.
    for (int x = 4; x < bar.width() / 2 - 4; ++x) EXPECT_EQ(bar.pixel(x, y), fill) << "gap at x = " << x;
}

TEST(MainWindowFocus, TabVisitsInputsRunResultsClearInOrder)
{
    TForm1 form;
    form.show();
    for (const QWidget* passive :
         std::initializer_list<const QWidget*>{form.GroupBox1, form.GroupBox2, form.GroupBox3, form.ProgressBar1})
        EXPECT_EQ(passive->focusPolicy(), Qt::NoFocus) << passive->objectName().toStdString();
    // The chart takes the focus from a click, for its menu keys, never from Tab.
    EXPECT_EQ(form.Chart1->focusPolicy(), Qt::ClickFocus);

    form.Edit1->setFocus();
    QStringList visited;
    // The name is noted after each Tab, so the list begins with Edit2, and the sixteenth Tab
    // closes the circle at Edit1. form.focusWidget() asks the form for its own focus child, so the
    // test does not wait for the window to become active.
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
        visited << form.focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Button1", "Edit8", "Edit9",
                                    "Edit10", "Edit11", "Edit12", "Edit13", "Edit14", "Button2", "Edit1"}));
}

TEST(MainWindowMenu, FileAndHelpWithTheirCommands)
{
    const TForm1 form;

    EXPECT_EQ(form.menuBar(), form.MainMenu1);
    // Whole lists are compared, so an extra menu, entry or separator fails as well as a missing
    // one.
    EXPECT_EQ(form.MainMenu1->actions(), (QList<QAction*>{form.File1->menuAction(), form.Help1->menuAction()}));
    EXPECT_EQ(form.File1->title(), "ファイル");
    EXPECT_EQ(form.File1->actions(), QList<QAction*>{form.Exit1});
    EXPECT_EQ(form.Exit1->text(), "終了");
    EXPECT_EQ(form.Help1->title(), "ヘルプ");
    EXPECT_EQ(form.Help1->actions(), QList<QAction*>{form.ver1});
    EXPECT_EQ(form.ver1->text(), "バージョン");
}

TEST(MainWindowMenu, FileExitClosesTheWindow)
{
    TForm1 form;
    form.show();
    ASSERT_TRUE(form.isVisible());

    // Runs what is connected to the action directly, with no menu open.
    form.Exit1->trigger();

    EXPECT_FALSE(form.isVisible());
    // Qt ends the event loop once the last window with this attribute has closed. No loop runs
    // here, so the attribute is checked in place of the program's end.
    EXPECT_TRUE(form.testAttribute(Qt::WA_QuitOnClose)) << "closing it must end the program";
}

} // namespace
