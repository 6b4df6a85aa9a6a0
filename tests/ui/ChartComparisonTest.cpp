// Comparing in the main window's chart: kept curves with the legend, the
// power curve on its own axis, the key points marked, the logarithmic
// current axis with a dark curve and its fit, the csv of what is shown, and
// the keyboard reaching every item.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <vector>

#include "numbertext/NumberText.h"
#include "tests/support/ChartPixels.h"
#include "tests/ui/WindowTestSupport.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/MeasuredCurve.h"
#include "ui/measured/MeasuredFit.h"

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// RGB32 makes each pixel opaque, so it can be compared for equality with a qRgb() value.
QImage Picture(TChart& chart) { return chart.grab().toImage().convertToFormat(QImage::Format_RGB32); }

class ChartComparison : public TShownWindowTest {
protected:
    TChartComparison& Comparison() { return form.Comparison(); }

    // Enters the series resistance and runs. A failing ASSERT in here ends only this helper, and
    // the calling test goes on.
    void RunWithRs(const char* rs)
    {
        form.Edit4->setText(QString::fromLatin1(rs));
        ASSERT_TRUE(PressRun(form).empty());
    }

    // Runs with each Rs and keeps each curve, then runs with `current`.
    void KeepRuns(std::initializer_list<const char*> kept, const char* current)
    {
        for (const char* rs : kept) {
            // The Run has to come first, because keeping takes the curve that is shown at that
            // moment.
            RunWithRs(rs);
            Comparison().KeepCurve1->trigger();
        }
        // This last Run is not kept. KeepRuns({"10", "20", "40"}, "5") leaves three kept curves
        // and the Run with Rs = 5.
        RunWithRs(current);
    }

    // The pixel of a point on the left (current) axis.
    QPoint Pixel(double V, double I) const
    {
        // The layout is read afresh on each call, since zooming or a change of axes moves every
        // pixel. Power values belong to the right axis and must not be passed here.
        const TChartLayout layout = form.Chart1->Layout();
        return {ClampToPixel(layout.bottom.scale.ToPixel(V)), ClampToPixel(layout.left.scale.ToPixel(I))};
    }
};

TEST_F(ChartComparison, EverythingIsOffAtStart)
{
    for (const QAction* item : {Comparison().ShowPower1, Comparison().ShowKeyPoints1, Comparison().LogCurrent1}) {
        EXPECT_TRUE(item->isCheckable()) << item->text().toStdString();
        EXPECT_FALSE(item->isChecked()) << item->text().toStdString();
    }
    // The second half repeats the check with a curve present: a Run alone must bring no legend,
    // marks or power curve.
    ASSERT_TRUE(PressRun(form).empty());
    EXPECT_EQ(Comparison().KeptCount(), 0);
    EXPECT_FALSE(form.Chart1->LegendVisible());
    EXPECT_FALSE(form.Chart1->RightAxisVisible());
    EXPECT_FALSE(form.Chart1->LeftAxis().Logarithmic());
    EXPECT_EQ(Comparison().RunMarks().Count(), 0);
    EXPECT_EQ(Comparison().RunPower().Count(), 0);
}

TEST_F(ChartComparison, ThreeKeptCurvesEachInTheirOwnColourAndNamedByTheirDifferences)
{
    KeepRuns({"10", "20", "40"}, "5");
    ASSERT_EQ(Comparison().KeptCount(), 3);
    const QImage image = Picture(*form.Chart1);
    const QRect inside = form.Chart1->Layout().Inside();
    // Starting the set with red makes the loop reject a kept curve in the Run's colour as well as
    // two kept curves that share one.
    QSet<QRgb> colours{kRed};
    for (int i = 0; i < 3; ++i) {
        const QRgb colour = Comparison().KeptLine(i).Color().rgb();
        EXPECT_FALSE(colours.contains(colour)) << i;
        colours.insert(colour);
        // Counts pixels of exactly this colour inside the plot, so the curve must really be
        // painted and not only be listed.
        EXPECT_GT(chartpixels::CountOf(image, colour, inside), 40) << i;
    }
    EXPECT_GT(chartpixels::CountOf(image, kRed, inside), 40) << "the Run in red over them";

    QStringList names;
    for (const TLegendEntry& entry : form.Chart1->LegendEntries()) names << entry.name;
    // The legend lists the kept curves in the order they were kept and the Run last. Only Rs
    // differs between these runs, so only Rs is named.
    EXPECT_EQ(names, (QStringList{"Rs = 10 Ω", "Rs = 20 Ω", "Rs = 40 Ω", "実行"}));
    EXPECT_FALSE(form.Chart1->LegendRect().isEmpty());

    // The names follow the fields.
    form.Edit6->setText(QStringLiteral("1") + form.DecimalSeparator() + QStringLiteral("3"));
    form.Edit4->setText(QStringLiteral("20"));
    // No Run is made here: the edited fields alone change the names. With n = 1.3 and Rs = 20
    // entered, the curve kept at 20 differs only in n, while the one kept at 10 differs in both.
    EXPECT_EQ(Comparison().KeptLine(1).Name(), QStringLiteral("n = 1"));
    EXPECT_EQ(Comparison().KeptLine(0).Name(), QStringLiteral("Rs = 10 Ω, n = 1"));
}

TEST_F(ChartComparison, KeptCurvesStayThroughClearAndShowAllCoversThem)
{
    form.Edit1->setText(QStringLiteral("4")); // 4 cm²: well beyond the designed current range
    RunWithRs("10");
    Comparison().KeepCurve1->trigger();
    // The Run now has an eighth of the kept curve's area, so a view fitted to the Run alone would
    // be too small for the kept curve.
    form.Edit1->setText(QStringLiteral("0") + form.DecimalSeparator() + QStringLiteral("5"));
    RunWithRs("10");
    // Clear empties the Run's series and must leave the kept curve and its points alone.
    form.Button2->click();
    EXPECT_EQ(form.Series1->Count(), 0);
    ASSERT_EQ(Comparison().KeptCount(), 1);
    EXPECT_GT(Comparison().KeptLine(0).Count(), 0);

    // The items get their enabled state when the menu is asked for, so the request is sent before
    // ShowAll1 is looked at.
    emit form.Chart1->ContextMenuRequested(form.Chart1->Layout().plot.center());
    EXPECT_TRUE(form.ShowAll1->isEnabled()) << "a kept curve is something to show";
    form.ChartMenu->hide();
    form.ShowAll1->trigger();
    const TValueBox kept = *Comparison().KeptLine(0).Extent();
    // The axes may reach past the curve, so its extent is checked as lying within them and not as
    // equal to them.
    EXPECT_LE(form.Chart1->LeftAxis().Minimum(), kept.yMin);
    EXPECT_GE(form.Chart1->LeftAxis().Maximum(), kept.yMax);

    Comparison().ClearKept1->trigger();
    EXPECT_EQ(Comparison().KeptCount(), 0);
    EXPECT_EQ(Comparison().KeptLine(0).Count(), 0);
    EXPECT_FALSE(form.Chart1->LegendVisible());
}

TEST_F(ChartComparison, NoMoreThanEightAreKept)
{
    ASSERT_TRUE(PressRun(form).empty());
    // The same Run is kept each time, so identical curves count separately towards the limit.
    for (int i = 0; i < TChartComparison::kMaxKept; ++i) Comparison().KeepCurve1->trigger();
    // Brings the items' enabled state up to date without opening the menu.
    Comparison().UpdateMenu();
    EXPECT_FALSE(Comparison().KeepCurve1->isEnabled());
    // One trigger beyond the limit must neither add a curve nor push out an older one.
    Comparison().KeepCurve1->trigger();
    EXPECT_EQ(Comparison().KeptCount(), TChartComparison::kMaxKept);
    QSet<QRgb> colours;
    for (int i = 0; i < TChartComparison::kMaxKept; ++i) colours.insert(Comparison().KeptLine(i).Color().rgb());
    // A set drops duplicates, so its size reaches kMaxKept only when no two kept lines share a
    // colour.
    EXPECT_EQ(colours.size(), TChartComparison::kMaxKept);
    EXPECT_FALSE(colours.contains(kRed));
}

TEST_F(ChartComparison, ThePowerCurvesMaximumLiesAtThePmaxFigure)
{
    ASSERT_TRUE(PressRun(form).empty());
    Comparison().ShowPower1->setChecked(true);
    ASSERT_TRUE(form.Chart1->RightAxisVisible());
    EXPECT_EQ(form.Chart1->RightAxis().Title(), QStringLiteral("電力 [W]"));
    const TChartLayout layout = form.Chart1->Layout();
    // The two zeros lie level.
    EXPECT_NEAR(layout.right.scale.ToPixel(0), layout.left.scale.ToPixel(0), 1);

    // The field is written with the window's decimal separator, so that separator is passed on to
    // the parser.
    const double pmax = ParseNumber(form.Edit10->text().toStdString(), form.DecimalSeparator().toStdString());
    // The power series has points only while ShowPower1 is checked. Reading it earlier would give
    // max_element an empty range, whose end must not be dereferenced.
    const std::vector<TValuePoint>& power = Comparison().RunPower().Points();
    const TValuePoint top =
        *std::max_element(power.begin(), power.end(), [](TValuePoint a, TValuePoint b) { return a.y < b.y; });
    const int row = ClampToPixel(layout.right.scale.ToPixel(pmax));
    const int column = ClampToPixel(layout.bottom.scale.ToPixel(top.x));
    // The highest point of the curve and the rounded figure may differ slightly, hence one pixel
    // row of tolerance.
    EXPECT_LE(std::abs(ClampToPixel(layout.right.scale.ToPixel(top.y)) - row), 1);
    // Drawn there: the topmost red pixel near that column, other than the
    // Run's own line, which leaves through the top further right.
    const QImage image = Picture(*form.Chart1);
    // Rows count downwards, so the highest pixel has the smallest y. If no red is found the value
    // stays at the image height, far from the expected row, and the check fails.
    int highest = image.height();
    for (int x = column - 3; x <= column + 3; ++x)
        for (int y : chartpixels::RedRows(image, x))
            if (y > layout.plot.top() + 1) highest = std::min(highest, y);
    EXPECT_LE(std::abs(highest - row), 1) << "highest red " << highest << ", Pmax at " << row;

    Comparison().ShowPower1->setChecked(false);
    EXPECT_FALSE(form.Chart1->RightAxisVisible());
}

TEST_F(ChartComparison, MarksSitAtTheFiguresAndTellThemOnHover)
{
    ASSERT_TRUE(PressRun(form).empty());
    Comparison().ShowKeyPoints1->setChecked(true);
    const TPointSeries& marks = Comparison().RunMarks();
    // The order is fixed: mark 0 lies on the current axis (V = 0), mark 1 on the voltage axis (I =
    // 0) and mark 2 at maximum power.
    ASSERT_EQ(marks.Count(), 3);
    const std::string separator = form.DecimalSeparator().toStdString();
    const auto figure = [&separator](const QLineEdit* field) {
        return ParseNumber(field->text().toStdString(), separator);
    };
    EXPECT_EQ(marks.XValue(0), 0);
    // The curve's current is negative where the cell delivers power, while the field shows a
    // positive figure, hence the minus sign. The tolerance is half a unit of the sixth decimal,
    // the most that rounding can take away.
    EXPECT_NEAR(marks.YValue(0), -figure(form.Edit9), 5e-7); // the field shows six decimals
    EXPECT_NEAR(marks.XValue(1), figure(form.Edit8), 5e-7);
    EXPECT_EQ(marks.YValue(1), 0);
    // Voltage and current have opposite signs at this mark, so their product is negative and its
    // size is compared.
    EXPECT_NEAR(std::fabs(marks.XValue(2) * marks.YValue(2)), figure(form.Edit10), 5e-7);

    const QImage image = Picture(*form.Chart1);
    // Listed in the order of the marks, so that index i picks the figure the tooltip at mark i has
    // to contain.
    const std::array<const QLineEdit*, 3> fields = {form.Edit9, form.Edit8, form.Edit10};
    for (int i = 0; i < marks.Count(); ++i) {
        // The strip checked is one row high and nine pixels wide, from 4 left to 4 right of the
        // mark. More than five of them must be red, which a thin curve crossing the row would not
        // give.
        const QPoint at = Pixel(marks.XValue(i), marks.YValue(i));
        // A red square's top edge, 4 px above its centre.
        EXPECT_GT(chartpixels::CountOf(image, kRed, QRect(at + QPoint(-4, -4), QSize(9, 1))), 5) << i;
        EXPECT_TRUE(form.Chart1->ToolTipAt(at).contains(fields[static_cast<std::size_t>(i)]->text())) << i;
    }

    // A kept curve is marked in its own colour.
    Comparison().KeepCurve1->trigger();
    // Without a different Run the red curve would lie exactly on the kept one and cover its
    // colour.
    RunWithRs("20");
    const QRgb kept = Comparison().KeptLine(0).Color().rgb();
    const int withMarks = chartpixels::CountOf(Picture(*form.Chart1), kept, form.Chart1->Layout().Inside());
    Comparison().ShowKeyPoints1->setChecked(false);
    // The kept line is in both pictures, so the difference comes from its marks alone.
    EXPECT_GT(withMarks, chartpixels::CountOf(Picture(*form.Chart1), kept, form.Chart1->Layout().Inside()) + 40);

    // A Run that leaves the figures blank has no marks.
    Comparison().ShowKeyPoints1->setChecked(true);
    form.Button2->click();
    EXPECT_EQ(Comparison().RunMarks().Count(), 0);
}

TEST_F(ChartComparison, ADarkCurveAndItsFitSpanTheDecadesOnTheLogAxis)
{
    // Takes the arguments as a command line would give them, with the program name first and the
    // file to open second.
    form.OpenArguments({QStringLiteral("lumetta"), QStringLiteral(LUMETTA_FIT_CURVES_DIR "/dark.csv")});
    // Reading and fitting go on while events are processed. The test has to wait for both to end
    // before it uses the curve, and qWaitFor keeps the event loop turning meanwhile.
    const auto idle = [this] { return !form.MeasuredCurve().Reading() && !form.MeasuredFit().Running(); };
    ASSERT_TRUE(QTest::qWaitFor(idle, 60000));
    ASSERT_TRUE(form.MeasuredCurve().Shown());
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    // A dark curve's fitted model has no key points, so no marks.
    Comparison().ShowKeyPoints1->setChecked(true);
    EXPECT_EQ(Comparison().OtherMarks().Count(), 0);
    Comparison().ShowKeyPoints1->setChecked(false);
    dialog->ApplyButton->click();
    ASSERT_GT(form.Series1->Count(), 0) << "the fitted model, run";

    Comparison().LogCurrent1->setChecked(true);
    const TChartLayout layout = form.Chart1->Layout();
    ASSERT_TRUE(layout.left.scale.Logarithmic());
    // The number of decades is the logarithm of the ratio of the ends: from 1E-10 to 1E-2 it would
    // be 8.
    const double decades = std::log10(layout.left.scale.Maximum() / layout.left.scale.Minimum());
    EXPECT_GE(decades, 8);
    // Also makes sure that back() on the next line has a label to return.
    ASSERT_GE(layout.left.labels.size(), 4u);
    EXPECT_TRUE(layout.left.labels.back().text.startsWith(QStringLiteral("1E-")));

    // Markers (blue) and the fitted curve (red) each reach from the lowest
    // decades to the top one.
    const QImage image = Picture(*form.Chart1);
    // With a plot 202 px high and 8 decades this is 25 px per decade, and a colour would have to
    // span at least 162.5 px to pass below.
    const double pxPerDecade = (layout.plot.height() - 2) / decades;
    for (const QRgb colour : {kBlue, kRed}) {
        // The limits start outside the picture on the wrong sides. A colour that never appears
        // leaves bottom - top negative, so it fails and cannot pass as an empty match.
        int top = image.height(), bottom = -1;
        const QRect inside = layout.Inside();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (image.pixel(x, y) == colour) top = std::min(top, y), bottom = std::max(bottom, y);
        EXPECT_GE(bottom - top, 6.5 * pxPerDecade) << std::hex << colour;
    }

    // The designed view is linear.
    form.DesignAxes1->trigger();
    // Going back to the design axes must also clear the check mark, or the menu would contradict
    // the chart.
    EXPECT_FALSE(Comparison().LogCurrent1->isChecked());
    EXPECT_FALSE(form.Chart1->LeftAxis().Logarithmic());
    EXPECT_EQ(ChartRanges(form), kDesignRanges);
}

TEST_F(ChartComparison, SwitchingLogOnLeavesTheDesignedView)
{
    ASSERT_TRUE(PressRun(form).empty());
    Comparison().LogCurrent1->setChecked(true);
    // A logarithm needs positive values, and the designed range starts below zero, so the view
    // cannot stay as it was.
    EXPECT_GT(form.Chart1->LeftAxis().Minimum(), 0);
    EXPECT_NE(ChartRanges(form), kDesignRanges);
    // Switching back does not bring the designed view back; the linear axis is fitted to the curve
    // and reaches below zero again.
    Comparison().LogCurrent1->setChecked(false);
    EXPECT_FALSE(form.Chart1->LeftAxis().Logarithmic());
    EXPECT_LT(form.Chart1->LeftAxis().Minimum(), 0) << "fitted to the curve, linear";
}

TEST_F(ChartComparison, ThePowerAxisLabelsKeepClearOfTheVoltageAxisInTheDesignedView)
{
    KeepRuns({"20"}, "10");
    Comparison().ShowPower1->setChecked(true);
    const TChartLayout layout = form.Chart1->Layout();
    // At least three labels must be visible, or the loop below could pass with nothing to compare.
    ASSERT_GE(std::count_if(layout.right.labels.begin(), layout.right.labels.end(),
                            [](const TAxisLabel& label) { return label.shown; }),
              3);
    for (const TAxisLabel& right : layout.right.labels) {
        // A label that is not drawn may overlap anything.
        if (!right.shown) continue;
        for (const TAxisLabel& bottom : layout.bottom.labels)
            EXPECT_FALSE(right.box.intersects(bottom.box))
                << right.text.toStdString() << " / " << bottom.text.toStdString();
        EXPECT_FALSE(right.box.intersects(layout.bottom.titleBox)) << right.text.toStdString();
    }
    // The title box has fractional edges; toAlignedRect() rounds them outwards, so even a partly
    // covered pixel counts as an overlap.
    EXPECT_FALSE(form.Chart1->LegendRect().intersects(layout.right.titleBox.toAlignedRect()));
}

// Every text of an SVG document, joined: Qt writes a text in runs of one script.
QString SvgTexts(const QByteArray& document)
{
    QXmlStreamReader svg(document);
    QString texts;
    // readElementText() moves the reader to the element's end tag, so the loop goes on with what
    // follows. atEnd() is also true after a parse error, so broken XML ends the loop. The bar
    // added after each piece keeps a search from matching across two pieces.
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text")
            texts += svg.readElementText() + u'|';
    return texts;
}

TEST_F(ChartComparison, PicturesDrawWhatIsShown)
{
    KeepRuns({"20"}, "10");
    Comparison().ShowPower1->setChecked(true);
    Comparison().ShowKeyPoints1->setChecked(true);
    const QRgb kept = Comparison().KeptLine(0).Color().rgb();

    ASSERT_TRUE(form.SaveChartImage(InFolder("chart.png")));
    const QImage png = QImage(InFolder("chart.png")).convertToFormat(QImage::Format_RGB32);
    // The file is drawn at twice the widget's size. A picture that failed to load has no size and
    // stops here too.
    ASSERT_EQ(png.size(), form.Chart1->size() * 2);
    // Layout rectangles are in widget pixels, so they are doubled to address the saved picture.
    const QRect plot(form.Chart1->Layout().plot.topLeft() * 2, form.Chart1->Layout().plot.size() * 2);
    EXPECT_GT(chartpixels::CountOf(png, kept, plot), 200) << "the kept curve, its power and its marks";
    const QRect legend(form.Chart1->LegendRect().topLeft() * 2, form.Chart1->LegendRect().size() * 2);
    // More than half of the legend must be white, so its background has to cover the curves behind
    // it.
    EXPECT_GT(chartpixels::CountOf(png, qRgb(255, 255, 255), legend), legend.width() * legend.height() / 2);

    ASSERT_TRUE(form.SaveChartImage(InFolder("chart.svg")));
    QFile file(InFolder("chart.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString texts = SvgTexts(file.readAll());
    // Each text searched for is in one script, so Qt does not split it into separate pieces.
    for (const char* shown : {"電力", "Rs", "実行"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown;

    Comparison().LogCurrent1->setChecked(true);
    ASSERT_TRUE(form.SaveChartImage(InFolder("log.svg")));
    QFile log(InFolder("log.svg"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(SvgTexts(log.readAll()).contains(QStringLiteral("1E-"))) << "the decades";
}

// A csv cell list, quoted cells unquoted.
QStringList CsvCells(const QString& line)
{
    // Takes one line without its line break. An empty line gives one empty cell.
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes, two quote marks stand for one. This must be tested before the single
        // quote below, which would otherwise end the quoting. The line "a ""b"", c",d gives the
        // cells a "b", c and d.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            cell += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            // Only a comma outside quotes ends a cell. Curve names can hold commas themselves, as
            // in "Rs = 10 Ω, n = 1".
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // No comma follows the last cell, so it is added here.
    return cells << cell;
}

TEST_F(ChartComparison, TheCsvOfShownCurvesReadsBackToTheirPoints)
{
    KeepRuns({"20", "40"}, "10");
    Comparison().ShowPower1->setChecked(true);
    const QString path = InFolder("shown.csv");
    ASSERT_TRUE(form.SaveShownCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Dropping empty parts removes the piece that a final line break would leave.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);

    // The columns are expected in the order of this list, which holds the power curves as well.
    const std::vector<const TSeriesPoints*> shown = form.Chart1->ShownSeries();
    ASSERT_EQ(shown.size(), 6u) << "three curves and their power";
    const QStringList headings = CsvCells(lines.front());
    ASSERT_EQ(headings.size(), 12);
    for (std::size_t s = 0; s < shown.size(); ++s) {
        // Each series takes two columns: series 2 has its voltages in column 4 and its currents or
        // powers in column 5.
        const int column = static_cast<int>(2 * s);
        const bool power = shown[s]->ValueAxis() == TValueAxis::Right;
        EXPECT_EQ(headings[column], shown[s]->Name() + QStringLiteral(" V [V]"));
        EXPECT_EQ(headings[column + 1],
                  shown[s]->Name() + (power ? QStringLiteral(" P [W]") : QStringLiteral(" I [A]")));
        for (int i = 0; i < shown[s]->Count(); ++i) {
            ASSERT_LT(i + 1, lines.size());
            const QStringList cells = CsvCells(lines[i + 1]);
            // Exact equality is meant: the file must carry enough digits to give back the same
            // double. Unlike the fields, it is parsed without the window's separator.
            EXPECT_EQ(ParseNumber(cells[column].toStdString()), shown[s]->XValue(i));
            EXPECT_EQ(ParseNumber(cells[column + 1].toStdString()), shown[s]->YValue(i));
        }
    }
    EXPECT_TRUE(headings.contains(QStringLiteral("Rs = 20 Ω V [V]")));
}

TEST_F(ChartComparison, TheCsvOfShownCurvesHoldsTheMeasuredPointsToo)
{
    form.OpenArguments({QStringLiteral("lumetta"), QStringLiteral(LUMETTA_FIT_CURVES_DIR "/dark.csv")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form.MeasuredCurve().Reading(); }, 60000));
    ASSERT_TRUE(form.MeasuredCurve().Shown());
    const QStringList lines = QString::fromUtf8(Comparison().ShownCsv().toUtf8()).split(u'\n', Qt::SkipEmptyParts);
    // One line for each measured point and one for the headings. With the count settled, comparing
    // the last point shows that the list reaches its end.
    ASSERT_EQ(lines.size(), form.MeasuredCurve().Count() + 1);
    EXPECT_EQ(lines.front(), QStringLiteral("測定データ V [V],測定データ I [A]"));
    const TPointSeries& markers = form.MeasuredCurve().Markers();
    const QStringList last = CsvCells(lines.back());
    EXPECT_EQ(ParseNumber(last[0].toStdString()), markers.XValue(markers.Count() - 1));
    EXPECT_EQ(ParseNumber(last[1].toStdString()), markers.YValue(markers.Count() - 1));
}

// ---- the keyboard -----------------------------------------------------------------

// Presses Down in `menu` until `item` is active; false when it never is.
bool ReachByArrows(QMenu& menu, QAction* item)
{
    // The limit on key presses ends the loop when the arrows cannot reach the item.
    for (int i = 0; i < 40 && menu.activeAction() != item; ++i) QTest::keyClick(&menu, Qt::Key_Down);
    return menu.activeAction() == item;
}

TEST_F(ChartComparison, TheKeyboardReachesEveryNewItem)
{
    ASSERT_TRUE(PressRun(form).empty());
    // The chart's tooltip asks for a click before the menu key, so the test clicks first.
    QTest::mouseClick(form.Chart1, Qt::LeftButton, {}, form.Chart1->Layout().plot.center());
    // Used again for each choice, because choosing an item closes the menu.
    const auto openMenu = [this] {
        QTest::keyClick(form.Chart1, Qt::Key_Menu);
        return form.ChartMenu->isVisible();
    };

    ASSERT_TRUE(openMenu());
    ASSERT_TRUE(ReachByArrows(*form.ChartMenu, Comparison().KeepCurve1));
    QTest::keyClick(form.ChartMenu, Qt::Key_Return);
    EXPECT_EQ(Comparison().KeptCount(), 1);

    for (QAction* item : {Comparison().ShowPower1, Comparison().ShowKeyPoints1, Comparison().LogCurrent1}) {
        ASSERT_TRUE(openMenu());
        ASSERT_TRUE(ReachByArrows(*form.ChartMenu, Comparison().View1->menuAction()));
        QTest::keyClick(form.ChartMenu, Qt::Key_Right);
        // The submenu need not be visible as soon as the key has been handled, so the test waits
        // before sending it keys.
        ASSERT_TRUE(QTest::qWaitFor([this] { return Comparison().View1->isVisible(); }));
        ASSERT_TRUE(ReachByArrows(*Comparison().View1, item)) << item->text().toStdString();
        QTest::keyClick(Comparison().View1, Qt::Key_Return);
        EXPECT_TRUE(item->isChecked()) << item->text().toStdString();
    }

    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(ReachByArrows(*form.ChartMenu, Comparison().SaveShownCsv1));
    // The menu is still open on SaveShownCsv1, which stands below ClearKept1, so the Down key has
    // to wrap round past the end to get there.
    ASSERT_TRUE(ReachByArrows(*form.ChartMenu, Comparison().ClearKept1));
    QTest::keyClick(form.ChartMenu, Qt::Key_Return);
    EXPECT_EQ(Comparison().KeptCount(), 0);
}

TEST_F(ChartComparison, TheFittedCurveIsMarkedAtTheExactModelsKeyPoints)
{
    form.OpenArguments({QStringLiteral("lumetta"), QStringLiteral(LUMETTA_FIT_CURVES_DIR "/organic.csv")});
    const auto idle = [this] { return !form.MeasuredCurve().Reading() && !form.MeasuredFit().Running(); };
    ASSERT_TRUE(QTest::qWaitFor(idle, 60000));
    form.Edit1->setText(QStringLiteral("0.1"));
    ASSERT_NE(FitThroughMenu(form), nullptr);
    Comparison().ShowKeyPoints1->setChecked(true);
    // The whole result and each figure in it are optional, so all are tested before any is
    // dereferenced below.
    const std::optional<TKeyPoints> exact = form.MeasuredFit().FittedCurve().KeyPoints();
    ASSERT_TRUE(exact && exact->Voc && exact->Isc && exact->Vmp && exact->Imp);
    const std::vector<TValuePoint>& marks = Comparison().OtherMarks().Points();
    ASSERT_EQ(marks.size(), 3u);
    // Looks for the point anywhere in the list, so the order of the marks does not matter. The
    // values must be equal to the last bit, because the marks come from the exact model and not
    // from rounded fields.
    const auto marked = [&marks](double V, double I) {
        return std::any_of(marks.begin(), marks.end(), [&](const TValuePoint& p) { return p.x == V && p.y == I; });
    };
    // Isc and Imp are positive figures, while the chart draws delivered current below zero.
    EXPECT_TRUE(marked(0, -*exact->Isc));
    EXPECT_TRUE(marked(*exact->Voc, 0));
    EXPECT_TRUE(marked(*exact->Vmp, -*exact->Imp));
    Comparison().ShowKeyPoints1->setChecked(false);
    EXPECT_EQ(Comparison().OtherMarks().Count(), 0);
}

} // namespace
