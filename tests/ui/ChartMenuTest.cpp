/*
 * Drives the chart's context menu in the real main window and checks what it copies, saves and
 * shows. Most tests run the default cell, trigger an item and compare the clipboard, the file or
 * the axis ranges with values worked out apart from the window. Modal dialogs block the call that
 * opens them, so a probe is set up first and acts while the dialog is open. The mouse tests depend
 * on direction and button: a left drag down to the right zooms, another left drag restores, and a
 * right drag pans.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "report/SweepReport.h"
#include "tests/support/ChartPixels.h"
#include "tests/support/ReferenceCells.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"

namespace {

// What lumetta-sweep --points --format csv writes for the default cell.
QByteArray DefaultCellCsv()
{
    // The sweep fills the record, which is then formatted with its points. No window takes part,
    // so a fault in reading the fields shows up as a difference.
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    return QByteArray::fromStdString(FormatSweepReport(record, TOutputFormat::Csv, true));
}

// The main window, shown, with a folder to save into.
class ChartMenu : public TShownWindowTest {
protected:
    QPoint PlotCentre() const { return form.Chart1->Layout().plot.center(); }

    void RightClickOnTheChart() { QTest::mouseClick(form.Chart1, Qt::RightButton, {}, PlotCentre()); }

    TChartRanges Ranges() const { return ChartRanges(form); }
    using TRanges = TChartRanges;
    static constexpr TChartRanges kDesign = kDesignRanges;
};

TEST_F(ChartMenu, ARightClickOpensItAtThePointer)
{
    RightClickOnTheChart();
    ASSERT_TRUE(form.ChartMenu->isVisible());
    // The point tested is one pixel right of and below the pointer, so it is inside the menu and
    // not on its corner.
    EXPECT_TRUE(form.ChartMenu->geometry().contains(form.Chart1->mapToGlobal(PlotCentre()) + QPoint(1, 1)));
    // A right click is also the start of a pan, so the view must not have moved.
    EXPECT_EQ(Ranges(), kDesign);
}

TEST_F(ChartMenu, ARightDragPansAndOpensNothing)
{
    const QPoint from = PlotCentre();
    QTest::mousePress(form.Chart1, Qt::RightButton, {}, from);
    // Moving 20 px right and 10 px down turns the press into a drag. The content follows the
    // pointer to the right, which brings lower voltages into view and makes the axis minimum fall.
    QTest::mouseMove(form.Chart1, from + QPoint(20, 10));
    QTest::mouseRelease(form.Chart1, Qt::RightButton, {}, from + QPoint(20, 10));
    EXPECT_FALSE(form.ChartMenu->isVisible());
    EXPECT_LT(form.Chart1->BottomAxis().Minimum(), kDesign.xMin);
}

TEST_F(ChartMenu, ItemsInJapanese)
{
    QStringList captions;
    // Object names and captions are compared together and in menu order, so a moved, renamed or
    // added item fails.
    for (const QAction* action : form.ChartMenu->actions())
        if (!action->isSeparator()) captions << action->objectName() + QStringLiteral(" ") + action->text();
    EXPECT_EQ(captions, (QStringList{
                            "CopyChartImage1 グラフを画像としてコピー",
                            "SaveChartImage1 グラフを画像として保存...",
                            "CopyRunTable1 点と結果をタブ区切りでコピー",
                            "SaveRunCsv1 点と結果を CSV で保存...",
                            "ShowAll1 全体を表示",
                            "DesignAxes1 元の軸に戻す",
                            "OpenMeasured1 測定データを開く...",
                            "PasteMeasured1 測定データを貼り付け",
                            "FitMeasured1 測定データにフィット...",
                            "ClearMeasured1 測定データを消去",
                            "Datasheet1 データシートから求める...",
                            "ClearDatasheet1 データシートの曲線を消去",
                            "KeepCurve1 比較用に残す",
                            "ClearKept1 残した曲線を消去",
                            "View1 表示",
                            "SaveShownCsv1 表示中の曲線を CSV で保存...",
                        }));
}

TEST_F(ChartMenu, DataItemsNeedARunsPoints)
{
    // Opens the menu, because the items get their state at that point, and returns whether the
    // three data items are enabled. The picture items and the design axes must be enabled in every
    // case.
    const auto dataItemsEnabled = [this] {
        RightClickOnTheChart();
        const bool enabled[] = {form.CopyRunTable1->isEnabled(), form.SaveRunCsv1->isEnabled(),
                                form.ShowAll1->isEnabled()};
        EXPECT_TRUE(form.CopyChartImage1->isEnabled());
        EXPECT_TRUE(form.SaveChartImage1->isEnabled());
        EXPECT_TRUE(form.DesignAxes1->isEnabled());
        form.ChartMenu->hide();
        // The three items must agree, so one of them can stand for all in the return value.
        EXPECT_TRUE(enabled[0] == enabled[1] && enabled[1] == enabled[2]);
        return enabled[0];
    };
    EXPECT_FALSE(dataItemsEnabled()) << "at start";
    form.Button1Click();
    EXPECT_TRUE(dataItemsEnabled()) << "after Run";
    form.Button2Click();
    EXPECT_FALSE(dataItemsEnabled()) << "after Clear";
    form.Button1Click();
    // A zero here is refused by validation. The refused Run must also take away the points of the
    // good Run just before it.
    form.Edit5->setText(QStringLiteral("0"));
    // The message box would hold up Button1Click(), so the probe has to exist before the call.
    TModalProbe probe([](QWidget*) {}); // the validation message
    form.Button1Click();
    EXPECT_FALSE(dataItemsEnabled()) << "after a Run refused by validation";
}

TEST_F(ChartMenu, CopyChartImageCopiesItDrawnAtTwiceItsSize)
{
    form.Button1Click();
    form.CopyChartImage1->trigger();
    const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), form.Chart1->size() * 2);
    // Where the curve runs flat, at 0.2 V, its one-pixel stroke is two device
    // pixels thick.
    const int x = static_cast<int>(std::lround(form.Chart1->Layout().bottom.scale.ToPixel(0.2)));
    // The picture has twice the chart's resolution, so chart column x is at 2 * x in it.
    const std::vector<int> stroke = chartpixels::RedRows(image, 2 * x);
    ASSERT_EQ(stroke.size(), 2u);
    // Two rows could also come from two separate red lines; they must be neighbours to be one
    // stroke.
    EXPECT_EQ(stroke[1], stroke[0] + 1);
    // Drawn at that resolution, not enlarged: the curve's edges fall on odd
    // device pixels too, which an enlarged picture never has.
    EXPECT_GT(chartpixels::MixedBlocks(image, qRgb(255, 0, 0)), 100);
}

TEST_F(ChartMenu, SaveChartImageWritesPngOrSvgByTheName)
{
    form.Button1Click();
    ASSERT_TRUE(form.SaveChartImage(InFolder("chart.png")));
    QImage png;
    // Naming the format makes the load fail if the content is not PNG, whatever the file is
    // called.
    ASSERT_TRUE(png.load(InFolder("chart.png"), "PNG"));
    EXPECT_EQ(png.size(), form.Chart1->size() * 2);

    // The suffix in capitals must choose SVG as well.
    ASSERT_TRUE(form.SaveChartImage(InFolder("chart.SVG")));
    QFile svg(InFolder("chart.SVG"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<svg"))) << "SVG, not PNG";
    EXPECT_TRUE(text.contains(QStringLiteral("Lumettaのグラフ")));
    // The width may be written in pixels or as a length: 400 px at 72 per inch is 400 / 72 * 25.4
    // = 141.111 mm.
    EXPECT_TRUE(text.contains(QStringLiteral("width=\"400\"")) || text.contains(QStringLiteral("width=\"141.111mm\"")));
}

TEST_F(ChartMenu, SvgNamesTheDesignFontThenItsFallbacks)
{
    form.Button1Click();
    ASSERT_TRUE(form.SaveChartImage(InFolder("chart.svg")));
    QFile file(InFolder("chart.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader svg(&file);
    QStringList texts;
    while (!svg.atEnd()) {
        // Reads on to the next text element; everything else in the drawing is passed over.
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != u"text") continue;
        EXPECT_EQ(svg.attributes().value(QStringLiteral("font-family")),
                  QStringLiteral("\"ＭＳ Ｐ明朝\", IPAPMincho, \"Noto Serif CJK JP\", serif"));
        texts << svg.readElementText();
    }
    // The reader also reports its end after an error, so a broken file would otherwise look like
    // one with few texts.
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    // Qt writes a text in runs of one script each: "Lumetta", "の", "グラフ".
    EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("Lumettaのグラフ"))) << texts.join(u'|').toStdString();
    // An axis label, 0.005 with the window's decimal separator, which must come through as one
    // piece.
    EXPECT_TRUE(texts.contains(QStringLiteral("0") + form.DecimalSeparator() + QStringLiteral("005")));
}

TEST_F(ChartMenu, TooltipSaysHowToZoomPanAndOpenTheMenu)
{
    const QString howTo =
        QStringLiteral("拡大: 左ボタンで左上から右下へドラッグ\n"
                       "元の表示に戻す: 左ボタンでほかの向きへドラッグ\n"
                       "移動: 右ボタンでドラッグ\n"
                       "メニュー: 右クリック、またはクリックしてから Shift+F10 かアプリケーション キー");
    EXPECT_EQ(form.Chart1->toolTip(), howTo);
    // The name is chosen to cause trouble: "<1>" could be taken for a tag, and "%2" for a place
    // marker if the text were built with QString::arg().
    form.ChartToolTip().SetMeasuredCurve(QStringLiteral("rig <1> 100%2.csv"), 60);
    EXPECT_EQ(form.Chart1->toolTip(), howTo + QStringLiteral("\n\n測定データ: rig <1> 100%2.csv (60 点)"));
    // Qt shows a tooltip as rich text when it looks like it, which would swallow part of the file
    // name.
    EXPECT_FALSE(Qt::mightBeRichText(form.Chart1->toolTip())) << "shown as typed";
    form.ChartToolTip().ClearMeasuredCurve();
    EXPECT_EQ(form.Chart1->toolTip(), howTo);
}

TEST_F(ChartMenu, SaveChartImageAsksForTheNameAndAddsTheChosenTypesSuffix)
{
    QString dialogCaption;
    // The dialog runs inside trigger(), which returns only after it is closed. A failing ASSERT in
    // this callback leaves the callback, not the test.
    TModalProbe probe([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialogCaption = dialog->windowTitle();
        dialog->selectNameFilter(QStringLiteral("SVG 画像 (*.svg)"));
        // The name has no suffix, so the ".svg" of the file found below must come from the chosen
        // filter.
        dialog->selectFile(InFolder("picture"));
        // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as its Save button does
    });
    form.SaveChartImage1->trigger();
    EXPECT_TRUE(probe.Ran());
    EXPECT_EQ(dialogCaption, "グラフを画像として保存");
    EXPECT_TRUE(QFile::exists(InFolder("picture.svg")));
}

TEST_F(ChartMenu, SaveRunCsvWritesWhatLumettaSweepWrites)
{
    form.Button1Click();
    TModalProbe probe([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(InFolder("run.csv"));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as its Save button does
    });
    form.SaveRunCsv1->trigger();
    ASSERT_TRUE(probe.Ran());
    QFile csv(InFolder("run.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Compared byte for byte, line breaks and digits included.
    EXPECT_EQ(csv.readAll(), DefaultCellCsv());
}

TEST_F(ChartMenu, SaveRunCsvKeepsAFigureTheRunDidNotReportEmpty)
{
    form.Edit5->setText(QStringLiteral("1e9")); // equal short-circuit currents: no Rsc
    form.Button1Click();
    ASSERT_TRUE(form.SaveRunCsv(InFolder("run.csv")));
    QFile csv(InFolder("run.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(',')) << lines[1].toStdString();
}

TEST_F(ChartMenu, CopyRunTableCopiesTheCsvWithTabs)
{
    form.Button1Click();
    form.CopyRunTable1->trigger();
    QString expected = QString::fromUtf8(DefaultCellCsv());
    // Replacing every comma is enough, because no heading or number in this table contains one.
    expected.replace(u',', u'\t');
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_TRUE(
        expected.startsWith(QStringLiteral("Voc [V]\tIsc [A]\tPmax [W]\tFF\tu [%]\tRoc [ohm]\tRsc [ohm]\n0.66\t")));
}

TEST(ChartMenuLocale, CopyRunTableWritesTheLocalesDecimalSeparator)
{
    // Set before the form is built, so the window starts with the comma as its decimal separator.
    const TDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    TForm1 form;
    form.Button1Click();
    form.CopyRunTable1->trigger();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("0,66\t0,004999\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("-0,20000000000000001\t-0,0050030"))) << lines[4].toStdString();
    EXPECT_FALSE(lines[4].contains(u'.'));
}

TEST_F(ChartMenu, ShowAllFitsTheCurveWithFivePerCentFreeOnEverySideAndTheDesignAxesComeBack)
{
    form.Edit1->setText(QStringLiteral("4")); // a 4 cm² cell: eight times the current
    form.Button1Click();
    ASSERT_GT(form.Series1->Count(), 0);
    form.ShowAll1->trigger();
    const TRanges all = Ranges();
    // The curve's extent, and 5 % of its span free on every side.
    TRanges curve{INFINITY, -INFINITY, INFINITY, -INFINITY};
    // The limits start at opposite infinities, so the first point sets all four.
    for (int i = 0; i < form.Series1->Count(); ++i) {
        curve.xMin = std::min(curve.xMin, form.Series1->XValue(i));
        curve.xMax = std::max(curve.xMax, form.Series1->XValue(i));
        curve.yMin = std::min(curve.yMin, form.Series1->YValue(i));
        curve.yMax = std::max(curve.yMax, form.Series1->YValue(i));
    }
    const double width = curve.xMax - curve.xMin, height = curve.yMax - curve.yMin;
    // For a curve from -0.2 to 0.8 V the width is 1 V and the view would run from -0.25 to 0.85 V.
    // The tolerance scales with the width and allows only for rounding in the arithmetic.
    EXPECT_NEAR(all.xMin, curve.xMin - 0.05 * width, 1e-12 * width);
    EXPECT_NEAR(all.xMax, curve.xMax + 0.05 * width, 1e-12 * width);
    EXPECT_NEAR(all.yMin, curve.yMin - 0.05 * height, 1e-12 * height);
    EXPECT_NEAR(all.yMax, curve.yMax + 0.05 * height, 1e-12 * height);
    EXPECT_LT(all.yMin, -0.03) << "the 4 cm² cell's current is beyond the design's -0.01 A";

    form.DesignAxes1->trigger();
    EXPECT_EQ(Ranges(), kDesign);
    // Nothing of the earlier view is left for a later restore.
    const QRect plot = form.Chart1->Layout().plot;
    // A click without movement and then a drag up to the left, the gesture that restores a view.
    // Had the view before ShowAll1 or a zoom been remembered, the ranges would change here.
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, plot.center());
    QTest::mousePress(form.Chart1, Qt::LeftButton, {}, plot.center());
    QTest::mouseMove(form.Chart1, plot.center() - QPoint(30, 30));
    QTest::mouseRelease(form.Chart1, Qt::LeftButton, {}, plot.center() - QPoint(30, 30));
    EXPECT_EQ(Ranges(), kDesign);
}

TEST_F(ChartMenu, DesignAxesReturnsToTheDesignedViewPixelForPixel)
{
    form.Button1Click();
    // Lets pending layout and painting finish, so that the reference picture shows the settled
    // chart.
    QApplication::processEvents();
    const QImage designed = form.Chart1->grab().toImage();
    const QPoint centre = PlotCentre();
    // First a zoom with the left button, then a pan with the right one, so that both kinds of
    // change have to be undone.
    QTest::mousePress(form.Chart1, Qt::LeftButton, {}, centre - QPoint(60, 50));
    QTest::mouseMove(form.Chart1, centre + QPoint(40, 30));
    QTest::mouseRelease(form.Chart1, Qt::LeftButton, {}, centre + QPoint(40, 30));
    QTest::mousePress(form.Chart1, Qt::RightButton, {}, centre);
    QTest::mouseMove(form.Chart1, centre + QPoint(-70, 20));
    QTest::mouseRelease(form.Chart1, Qt::RightButton, {}, centre + QPoint(-70, 20));
    // Both the ranges and the picture must have changed, or the comparison after the reset would
    // prove nothing.
    ASSERT_NE(Ranges(), kDesign);
    ASSERT_NE(form.Chart1->grab().toImage(), designed);
    form.DesignAxes1->trigger();
    EXPECT_EQ(form.Chart1->grab().toImage(), designed);
    // Once more from a view set by the menu and not by the mouse.
    form.ShowAll1->trigger();
    form.DesignAxes1->trigger();
    EXPECT_EQ(form.Chart1->grab().toImage(), designed);
}

TEST_F(ChartMenu, AfterAMouseZoomTheVoltageAxisIsAtZeroAndNoTwoLabelsReadAlike)
{
    form.Button1Click();
    const QRect plot = form.Chart1->Layout().plot;
    // Around the knee: 0.5 to 0.7 V, about -3 to +2 mA.
    const QPoint from = plot.topLeft() + QPoint(plot.width() * 39 / 100, plot.height() * 20 / 100);
    const QPoint to = plot.topLeft() + QPoint(plot.width() * 50 / 100, plot.height() * 55 / 100);
    QTest::mousePress(form.Chart1, Qt::LeftButton, {}, from);
    QTest::mouseMove(form.Chart1, to);
    QTest::mouseRelease(form.Chart1, Qt::LeftButton, {}, to);
    const TRanges view = Ranges();
    // Zero current must lie inside the view, or the voltage axis could not be drawn at it.
    ASSERT_LT(view.yMin, 0);
    ASSERT_GT(view.yMax, 0);
    const TChartLayout layout = form.Chart1->Layout();
    // Rows count downwards, so the share of the range below zero is taken off the bottom row. In a
    // view from -3 to +2 mA, zero lies 3/5 of the way up.
    const double zeroRow =
        layout.plot.bottom() - (0 - view.yMin) / (view.yMax - view.yMin) * (layout.plot.bottom() - layout.plot.top());
    EXPECT_NEAR(layout.bottom.linePx, zeroRow, 0.5);
    EXPECT_EQ(layout.left.linePx, layout.plot.left()) << "every voltage in view is positive";
    for (const auto* labels : {&layout.bottom.labels, &layout.left.labels}) {
        QStringList texts;
        for (const TAxisLabel& label : *labels) texts << label.text;
        ASSERT_GE(texts.size(), 3);
        // removeDuplicates() returns how many texts it removed, so 0 means that all differ. The
        // minimum of three labels above keeps this from passing on an almost empty axis.
        EXPECT_EQ(texts.removeDuplicates(), 0) << texts.join(u' ').toStdString();
    }
}

TEST_F(ChartMenu, DesignAxesUndoesZoomsAndPans)
{
    const QRect plot = form.Chart1->Layout().plot;
    QTest::mousePress(form.Chart1, Qt::RightButton, {}, plot.center());
    QTest::mouseMove(form.Chart1, plot.center() + QPoint(40, 40));
    QTest::mouseRelease(form.Chart1, Qt::RightButton, {}, plot.center() + QPoint(40, 40));
    // Makes sure the pan took effect, since the last check would hold without it.
    ASSERT_NE(Ranges(), kDesign);
    form.DesignAxes1->trigger();
    EXPECT_EQ(Ranges(), kDesign);
}

// As root a read-only folder can still be written; nobody can create a file
// below a plain file, so that place stands for a folder without permission.
TEST_F(ChartMenu, AFailedSaveShowsTheBoxAndLeavesNoFile)
{
    form.Button1Click();
    // Created empty and closed at once; it serves only to block the paths below it.
    QFile plain(InFolder("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const char* name : {"plain/run.csv", "plain/chart.png", "plain/chart.svg"}) {
        SCOPED_TRACE(name);
        const QString path = InFolder(name);
        QString text, caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A new probe for each name, because each failed save raises a box of its own.
        TModalProbe probe([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            caption = box->windowTitle();
            icon = box->icon();
        });
        // The suffix picks the function under test: the table goes through SaveRunCsv(), both
        // picture formats through SaveChartImage().
        const bool saved = QString::fromUtf8(name).endsWith(QStringLiteral(".csv")) ? form.SaveRunCsv(path)
                                                                                    : form.SaveChartImage(path);
        EXPECT_FALSE(saved);
        ASSERT_TRUE(probe.Ran());
        // The message must begin with the path in the platform's own notation, so the user can
        // tell which file was not written.
        EXPECT_TRUE(text.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(" に保存できませんでした。\n")))
            << text.toStdString();
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(caption, QGuiApplication::applicationDisplayName());
        EXPECT_FALSE(QFile::exists(path));
    }
    // Hidden entries are listed too, so a temporary file whose name starts with a dot would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"plain"})
        << "no temporary file left behind";
}

TEST_F(ChartMenu, ASaveReplacesAnOlderFileWhole)
{
    const QString path = InFolder("run.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A long run of one letter: if the new text were written over the old without cutting it off,
    // the remaining letters would spoil the comparison below.
    old.write(QByteArray(100000, 'x'));
    old.close();
    form.Button1Click();
    ASSERT_TRUE(form.SaveRunCsv(path));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), DefaultCellCsv());
}

} // namespace
