// A measured curve brought into the window as a user brings it: through the
// chart menu's open dialog, from the clipboard, by a drop anywhere on the
// window, and by `lumetta FILE`; drawn as markers over the model, named in
// the tooltip, kept through Run and Clear, read with the sign and units it
// was written in, and refused with a box that changes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <vector>

#include "fit/CurveSign.h"
#include "fit/CurveText.h"
#include "tests/support/ChartPixels.h"
#include "tests/support/RowName.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/chart/Chart.h"
#include "ui/desktop/ProgramArguments.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

using charttest::PrintTo;

// LUMETTA_FIT_CURVES_DIR has to expand to a string literal, since QStringLiteral accepts nothing
// else.
const QString kCurves = QStringLiteral(LUMETTA_FIT_CURVES_DIR);

// Builds a path without checking that the file exists, so a misspelt name fails where the file is
// read, not here.
QString CurveFile(const char* name) { return QDir(kCurves).filePath(QString::fromLatin1(name)); }

// Turns points into standard pairs, so EXPECT_EQ compares them in order and with plain ==: there
// is no tolerance, and a value off by one bit fails.
std::vector<std::pair<double, double>> Pairs(const TCurvePoints& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const TCurvePoint& p : points) pairs.emplace_back(p.V, p.I);
    return pairs;
}

// Expected points come straight from the library, without the window. The caller names the sign
// rule instead of having it detected, so a test states which convention it expects the window to
// have chosen. Value() presumes that the file was read.
std::vector<std::pair<double, double>> FileInSign(const char* name, TSignRule sign)
{
    TCurvePoints points = ReadCurveFile(CurveFile(name).toStdString()).Value().points;
    ApplySignRule(points, sign);
    return Pairs(points);
}

class MeasuredCurve : public TShownWindowTest {
protected:
    // Returns a path, so a failed open can only be an EXPECT here: ASSERT needs a void function.
    // The QFile closes as the function returns, which flushes the contents before the path is
    // used.
    QString Write(const char* name, const QByteArray& contents) const
    {
        const QString path = InFolder(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // Which of the curve's items the chart menu offers now.
    std::vector<bool> MenuEnabled()
    {
        // The request comes before the states are read, so that they are those of a menu just
        // asked for, not ones left from an earlier call.
        emit form.Chart1->ContextMenuRequested(form.Chart1->Layout().plot.center());
        std::vector<bool> enabled;
        // The order here fixes the order of the flags that the tests compare: open, paste, fit,
        // clear.
        for (QAction* item : {form.OpenMeasured1, form.PasteMeasured1, form.FitMeasured1, form.ClearMeasured1})
            enabled.push_back(item->isEnabled());
        // Hidden again so that no open menu is left in the way of the test's next step.
        form.ChartMenu->hide();
        return enabled;
    }

    // Counts pixels, not points: circles that overlap share pixels, and whatever is drawn over a
    // marker lowers the count.
    int MarkerPixels() { return chartpixels::CountOf(ChartPicture(form), kMarkerBlue, form.Chart1->Layout().plot); }
};

TEST_F(MeasuredCurve, TheMenuOffersFitAndClearOnlyWhileACurveIsShown)
{
    const QList<QAction*> items = form.ChartMenu->actions();
    const qsizetype open = items.indexOf(form.OpenMeasured1);
    // indexOf gives -1 for a missing item, so this one check covers both a missing item and one at
    // the very top, and keeps items[open - 1] in range.
    ASSERT_GT(open, 0);
    EXPECT_TRUE(items[open - 1]->isSeparator());
    ASSERT_GE(items.size(), open + 4) << "four items of their own";
    // The section may also end the menu, and then no separator has to follow it.
    if (items.size() > open + 4) {
        EXPECT_TRUE(items[open + 4]->isSeparator()) << "a section of their own";
    }
    EXPECT_EQ(items[open + 1], form.PasteMeasured1);
    EXPECT_EQ(items[open + 2], form.FitMeasured1);
    EXPECT_EQ(items[open + 3], form.ClearMeasured1);

    EXPECT_EQ(MenuEnabled(), (std::vector<bool>{true, true, false, false})) << "at start";
    OpenThroughMenu(form, CurveFile("sweep-stepping-back.txt"));
    EXPECT_EQ(MenuEnabled(), (std::vector<bool>{true, true, true, true})) << "with a curve";
    form.Button1Click();
    form.Button2Click();
    EXPECT_EQ(MenuEnabled(), (std::vector<bool>{true, true, true, true})) << "after Run and Clear";
    form.ClearMeasured1->trigger();
    EXPECT_EQ(MenuEnabled(), (std::vector<bool>{true, true, false, false})) << "after 測定データを消去";
}

TEST_F(MeasuredCurve, OpenThroughTheMenuDrawsTheMarkersAndNamesTheFile)
{
    // Taken before a curve is opened, so that the tooltip can later be compared whole: this text
    // plus the newest file's line, with nothing left of inside.csv.
    const QString howTo = form.Chart1->toolTip();
    QString caption;
    OpenThroughMenu(form, Write("inside.csv", "0,-0.005\n0.3,-0.004\n0.6,0.001\n"), &caption);
    EXPECT_EQ(caption, QStringLiteral("測定データを開く"));
    EXPECT_EQ(form.MeasuredCurve().Count(), 3);
    const TValueBox framed = WithMargin({0, 0.6, -0.005, 0.001}, 0.05);
    EXPECT_EQ(ChartRanges(form), (TChartRanges{framed.xMin, framed.xMax, framed.yMin, framed.yMax}))
        << "framed to its own points, though they lie in the designed view";

    // The dialog starts in the folder of the file chosen last.
    QString folderShown;
    OpenThroughMenu(form, CurveFile("sweep-stepping-back.txt"), nullptr, &folderShown);
    EXPECT_EQ(folderShown, QDir(folder.path()).absolutePath());
    EXPECT_EQ(Pairs(form.MeasuredCurve().Points()), FileInSign("sweep-stepping-back.txt", TSignRule::Load))
        << "a new curve replaces the old one";
    EXPECT_EQ(form.Chart1->toolTip(), howTo + QStringLiteral("\n\n測定データ: sweep-stepping-back.txt (204 点)"));
    EXPECT_FALSE(form.MeasuredCurve().Flipped());
    // A loose lower bound, as the exact number depends on how the circles are rendered.
    EXPECT_GT(MarkerPixels(), 200) << "blue circles on the plot";
    EXPECT_EQ(form.Chart1->Title(), QStringLiteral("Lumettaのグラフ"));

    // A file shown by a drop is used too; one that cannot be read is not.
    const QTemporaryDir other;
    // A second folder, different from the fixture's, shows whether the drop moved the dialog's
    // starting folder.
    const QString dropped = QDir(other.path()).filePath(QStringLiteral("dropped.csv"));
    ASSERT_TRUE(QFile::copy(InFolder("inside.csv"), dropped));
    DropFile(form, form.Chart1, dropped);
    // Created after the good drop, so that the one box counted below belongs to the bad one.
    TBoxReader boxes;
    // /dev/zero exists but never ends, so it has to be refused without being read to its end. Its
    // folder, /dev, must not become the dialog's next starting folder.
    DropFile(form, form.Chart1, QStringLiteral("/dev/zero"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    OpenThroughMenu(form, CurveFile("dark.csv"), nullptr, &folderShown);
    EXPECT_EQ(folderShown, QDir(other.path()).absolutePath());
}

struct TPasteRow {
    // Becomes part of the test's name, so it has to be unique and free of blanks and punctuation.
    const char* name;
    const char* text; // UTF-8
    bool german;      // under de_DE, whose decimal separator is ","
    // Expected in volts and amperes, whatever unit the header names.
    std::vector<std::pair<double, double>> points;
};

// The rows all spell the same two points, (0, -0.005) and (0.5, 0.001), and differ in separators,
// units and locale. In GermanSpreadsheet, for example, "0,5" and "1" under "I (mA)" are 0.5 V and
// 1 mA, so 0.001 A; in MicroamperesInTheHeader -5000 uA is -0.005 A.
const TPasteRow kPasteRows[] = {
    {"SpreadsheetColumnsWithHeader", "U (V)\tI (A)\n0\t-0.005\n0.5\t0.001\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"CommaSeparated", "0,-0.005\r\n0.5,0.001", false, {{0, -0.005}, {0.5, 0.001}}},
    {"BlankSeparated", "  0   -0.005\n0.5 0.001\n\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"MilliamperesInTheHeader", "V\tI (mA)\n0\t-5\n0.5\t1\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"MicroamperesInTheHeader", "Voltage [V],Current [uA]\n0,-5000\n0.5,1000\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"GermanSpreadsheet", "U (V)\tI (mA)\n0\t-5\n0,5\t1\n", true, {{0, -0.005}, {0.5, 0.001}}},
    {"GermanSemicolons", "0;-0,005\n0,5;0,001\n", true, {{0, -0.005}, {0.5, 0.001}}},
    {"PointsUnderGermanLocale", "0\t-0.005\n0.5\t0.001\n", true, {{0, -0.005}, {0.5, 0.001}}},
    {"GermanSemicolonsUnderTheCLocale", "0;-0,005\n0,5;0,001\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"DecimalCommasAndTabsUnderTheCLocale", "U\tI (mA)\n0\t-5\n0,5\t1\n", false, {{0, -0.005}, {0.5, 0.001}}},
    {"PointsAndSemicolonsUnderGermanLocale", "V;I [uA]\n0;-5000\n0.5;1000\n", true, {{0, -0.005}, {0.5, 0.001}}},
};

// Not based on MeasuredCurve, whose form already exists when a test's body starts, too early for a
// locale chosen per row.
class MeasuredPaste : public ::testing::TestWithParam<TPasteRow> {};

TEST_P(MeasuredPaste, TakesTwoColumnsAsASpreadsheetCopiesThem)
{
    const TPasteRow& row = GetParam();
    // Has to stand before the form: the form is then built under the row's locale and destroyed
    // before this object.
    const TDefaultLocale locale(row.german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
    TForm1 form;
    TBoxReader boxes;
    PasteThroughMenu(form, QString::fromUtf8(row.text));
    // The message after << is evaluated only on failure, when there is a box, so front() is not
    // called on an empty list.
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes().front().text.toStdString();
    EXPECT_EQ(Pairs(form.MeasuredCurve().Points()), row.points);
    EXPECT_TRUE(form.Chart1->toolTip().endsWith(QStringLiteral("\n\n測定データ: 貼り付けたデータ (2 点)")));
}

INSTANTIATE_TEST_SUITE_P(Clipboard, MeasuredPaste, testing::ValuesIn(kPasteRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasuredCurve, ADropAnywhereOnTheWindowOpensTheFile)
{
    const QString path = CurveFile("tracer-repeated-voltages.csv");
    const QString typed = form.Edit3->text();
    // The casts give the list one element type. The targets are the chart, an input field, a
    // button, the central widget and the window itself.
    for (QWidget* target : {static_cast<QWidget*>(form.Chart1), static_cast<QWidget*>(form.Edit3),
                            static_cast<QWidget*>(form.Button1), form.centralWidget(), static_cast<QWidget*>(&form)}) {
        SCOPED_TRACE(target->objectName().toStdString());
        // Without this, the curve from the previous target would satisfy the checks even if this
        // drop did nothing.
        form.ClearMeasured1->trigger();
        DropFile(form, target, path);
        EXPECT_EQ(form.MeasuredCurve().Count(), 400);
        EXPECT_EQ(form.MeasuredCurve().Source(), QStringLiteral("tracer-repeated-voltages.csv"));
    }
    EXPECT_EQ(form.Edit3->text(), typed) << "an input field does not take the file's name as text";
}

TEST_F(MeasuredCurve, MarkersStayThroughRunAndClearAndGoOnlyWithClearMeasured)
{
    OpenThroughMenu(form, CurveFile("sweep-stepping-back.txt"));
    const int markers = MarkerPixels();
    // Stops here if hardly anything was drawn; otherwise the equality after クリア could pass with 0
    // on both sides.
    ASSERT_GT(markers, 200);
    form.Button1Click();
    EXPECT_EQ(form.MeasuredCurve().Count(), 204);
    EXPECT_GT(MarkerPixels(), markers / 2) << "the red curve covers some of them";
    form.Button2Click();
    // Equality asks for more than surviving points: a view left different from the one before Run
    // would move the circles and most likely change the count.
    EXPECT_EQ(MarkerPixels(), markers) << "after クリア";
    form.ClearMeasured1->trigger();
    EXPECT_EQ(form.MeasuredCurve().Count(), 0);
    EXPECT_EQ(MarkerPixels(), 0);
    EXPECT_FALSE(form.Chart1->toolTip().contains(QStringLiteral("測定データ")));
}

TEST_F(MeasuredCurve, ANewCurveFramesItsOwnPointsAndShowAllCoversEverySeries)
{
    // Run comes first, so that there is a second, wider series which the framing could wrongly
    // include.
    form.Button1Click();
    // A tracer's curve from -0.05 V, beside the Run's from -0.2 V.
    OpenThroughMenu(form, CurveFile("tracer-repeated-voltages.csv"));
    const std::optional<TValueBox> points = form.MeasuredCurve().Markers().Extent();
    ASSERT_TRUE(points);
    // Lies between the two starts, -0.05 V and -0.2 V, and so confirms that this extent is that of
    // the points alone.
    EXPECT_GT(points->xMin, -0.1);
    const TValueBox framed = WithMargin(*points, 0.05);
    EXPECT_EQ(ChartRanges(form), (TChartRanges{framed.xMin, framed.xMax, framed.yMin, framed.yMax}))
        << "its own points, not the Run's curve";
    EXPECT_EQ(form.Chart1->Title(), QStringLiteral("Lumettaのグラフ"));
    EXPECT_TRUE(form.Chart1->BottomAxis().Title().endsWith(QStringLiteral("電圧 [V]")));

    // Leaves the framed view first, so that ShowAll1 has to set the ranges itself.
    form.DesignAxes1->trigger();
    form.ShowAll1->trigger();
    const std::optional<TValueBox> all = form.Chart1->DataExtent();
    ASSERT_TRUE(all);
    // With points from about -0.05 V the limit is about -0.15 V, which the Run's start at -0.2 V
    // passes.
    EXPECT_LT(all->xMin, points->xMin - 0.1) << "the Run's curve lies beyond the points";
    const TValueBox every = WithMargin(*all, 0.05);
    EXPECT_EQ(ChartRanges(form), (TChartRanges{every.xMin, every.xMax, every.yMin, every.yMax}))
        << "全体を表示 covers the points and the curve";
}

TEST_F(MeasuredCurve, ASourceConventionFileIsFlippedAndSaysSo)
{
    OpenThroughMenu(form, CurveFile("perovskite.csv"));
    EXPECT_TRUE(form.MeasuredCurve().Flipped());
    EXPECT_EQ(Pairs(form.MeasuredCurve().Points()), FileInSign("perovskite.csv", TSignRule::Source));
    EXPECT_TRUE(form.Chart1->toolTip().endsWith(
        QStringLiteral("測定データ: perovskite.csv (131 点)\n"
                       "電流が電圧とともに下がっていたため、セルから流れ出す向きを正とするデータとして読み、"
                       "符号を反転しました。")))
        << form.Chart1->toolTip().toStdString();

    // Opened after a flipped curve on purpose: both the flag and the tooltip's sentence have to go
    // with the old curve.
    OpenThroughMenu(form, CurveFile("dark.csv"));
    EXPECT_FALSE(form.MeasuredCurve().Flipped()) << "a dark curve rises as it is";
    EXPECT_FALSE(form.Chart1->toolTip().contains(QStringLiteral("反転")));
}

TEST_F(MeasuredCurve, AFileThatCannotBeReadLeavesEverythingAsItWas)
{
    // Run and a good curve come first, so that there are figures, a red curve and markers for the
    // failed read to disturb.
    form.Button1Click();
    OpenThroughMenu(form, CurveFile("sweep-stepping-back.txt"));
    const QImage before = ChartPicture(form);
    const std::array<QString, 7> inputs = FieldTexts(InputFields(form)), results = FieldTexts(ResultFields(form));
    const QString toolTip = form.Chart1->toolTip();

    const QString bad = Write("bad.csv", "V,I\n0,-0.005\n0.1,abc\n");
    TBoxReader boxes;
    OpenThroughMenu(form, bad);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              QDir::toNativeSeparators(bad) +
                  QStringLiteral(" を読み込めませんでした。\n3 行目: 'abc' は数値ではありません。"));
    EXPECT_EQ(boxes.Boxes()[0].title, QGuiApplication::applicationDisplayName());
    // Compares the two pictures pixel by pixel, so even a slight change of the view or the markers
    // fails.
    EXPECT_EQ(ChartPicture(form), before);
    EXPECT_EQ(FieldTexts(InputFields(form)), inputs);
    EXPECT_EQ(FieldTexts(ResultFields(form)), results);
    EXPECT_EQ(form.Chart1->toolTip(), toolTip);
    EXPECT_EQ(form.MeasuredCurve().Count(), 204);
}

TEST(MeasuredFileArgument, IsTheFirstArgumentAfterTheProgramsName)
{
    // Writes "no file" as "-", so that each case is a plain comparison of strings; no case here
    // passes "-" as an argument.
    const auto file = [](QStringList arguments) {
        return MeasuredFileArgument(arguments).value_or(QStringLiteral("-"));
    };
    EXPECT_EQ(file({"lumetta"}), QStringLiteral("-"));
    EXPECT_EQ(file({"lumetta", "curve.csv"}), QStringLiteral("curve.csv"));
    EXPECT_EQ(file({"lumetta", "curve.csv", "other.csv"}), QStringLiteral("curve.csv"));
    // After "--" the next argument is taken as a file even though it begins with dashes.
    EXPECT_EQ(file({"lumetta", "--", "--odd.csv"}), QStringLiteral("--odd.csv"));
    EXPECT_EQ(file({"lumetta", "--"}), QStringLiteral("-"));
}

TEST_F(MeasuredCurve, TheCommandLinesFileIsShownAndAMissingOneGetsItsBox)
{
    // Watches both calls; the single box counted at the end therefore also shows that organic.csv
    // raised none.
    TBoxReader boxes;
    form.OpenArguments({QStringLiteral("lumetta"), CurveFile("organic.csv")});
    // Waiting first keeps the checks from depending on whether the file is already open when
    // OpenArguments returns.
    ASSERT_TRUE(WaitForTheWindow(form));
    EXPECT_EQ(form.MeasuredCurve().Count(), 101);
    EXPECT_EQ(Pairs(form.MeasuredCurve().Points()), FileInSign("organic.csv", TSignRule::Source)) << "µA, flipped";

    const QString missing = QDir(folder.path()).filePath(QStringLiteral("missing.csv"));
    form.OpenArguments({QStringLiteral("lumetta"), missing});
    ASSERT_TRUE(WaitForTheWindow(form));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, QDir::toNativeSeparators(missing) +
                                         QStringLiteral(" を読み込めませんでした。\nファイルが見つかりません。"));
    // Still the 101 points of organic.csv: the missing file does not clear the curve shown before
    // it.
    EXPECT_EQ(form.MeasuredCurve().Count(), 101);
}

} // namespace
