// What the chart shows of a measured curve and its fit: the fitted model's
// curve over the points with a legend beside the designed Run; each new
// curve framed to its own points; and 入力欄に反映 undoable field by field.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "cell/exact/KeyPoints.h"
#include "fit/CurveFit.h"
#include "numbertext/ReportNumber.h"
#include "tests/support/ChartPixels.h"
#include "tests/support/RowName.h"
#include "tests/ui/measured/MeasuredTestSupport.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FittedCurve.h"

namespace {

using charttest::PrintTo;

const QRgb kFittedGreen = qRgb(0, 128, 0);

std::vector<QString> LegendNames(const TForm1& form)
{
    std::vector<QString> names;
    for (const TLegendEntry& entry : form.Chart1->LegendEntries()) names.push_back(entry.name);
    return names;
}

TChartRanges Framed(const std::optional<TValueBox>& box)
{
    EXPECT_TRUE(box);
    const TValueBox framed = WithMargin(box.value_or(TValueBox{0, 1, 0, 1}), 0.05);
    return {framed.xMin, framed.xMax, framed.yMin, framed.yMax};
}

// Points of `cell`'s curve from `from` to `to` volts, as text.
QString CurveText(const TCellParameters& cell, double from, double to, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const double V = from + (to - from) * i / (count - 1);
        text += RoundTripNumber(V) + '\t' + RoundTripNumber(ModelCurrent(cell, V)) + '\n';
    }
    return QString::fromStdString(text);
}

class MeasuredView : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    const TFastLineSeries& Fitted() { return form.MeasuredFit().FittedCurve().Line(); }

    TForm1 form;
};

TEST_F(MeasuredView, TheFittedCurveAndTheLegendShowBesideTheRunUntilTheCurveGoes)
{
    form.Button1Click();
    EXPECT_TRUE(form.Chart1->LegendRect().isEmpty()) << "the designed Run alone";
    form.Edit1->setText(QStringLiteral("1"));
    form.Edit7->setText(QStringLiteral("298.15"));
    OpenThroughMenu(form, FitCurveFile("tracer-repeated-voltages.csv"));
    EXPECT_EQ(LegendNames(form), (std::vector<QString>{QStringLiteral("測定データ"), QStringLiteral("実行")}));
    EXPECT_TRUE(form.Chart1->LegendVisible());

    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    ASSERT_GT(Fitted().Count(), 500);
    EXPECT_EQ(LegendNames(form), (std::vector<QString>{QStringLiteral("測定データ"), QStringLiteral("フィット曲線"),
                                                       QStringLiteral("実行")}));
    const QImage picture = ChartPicture(form);
    const QRect plot = form.Chart1->Layout().plot;
    const QRect legend = form.Chart1->LegendRect();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_GT(chartpixels::CountOf(picture, kFittedGreen, plot) - chartpixels::CountOf(picture, kFittedGreen, legend),
              100)
        << "the fitted curve over the points";
    EXPECT_GT(chartpixels::CountOf(picture, kFittedGreen, legend), 5) << "its sample in the legend";

    // Run and クリア leave it; the curve's going takes it, and the legend with it.
    dialog->CloseButton->click();
    form.Button1Click();
    form.Button2Click();
    EXPECT_GT(Fitted().Count(), 500);
    EXPECT_EQ(LegendNames(form), (std::vector<QString>{QStringLiteral("測定データ"), QStringLiteral("フィット曲線")}));
    form.ClearMeasured1->trigger();
    EXPECT_EQ(Fitted().Count(), 0);
    EXPECT_FALSE(form.Chart1->LegendVisible());
    EXPECT_EQ(chartpixels::CountOf(ChartPicture(form), kFittedGreen, plot), 0);

    // Another curve takes the old one's fitted curve away too.
    OpenThroughMenu(form, FitCurveFile("tracer-repeated-voltages.csv"));
    ASSERT_NE(FitThroughMenu(form), nullptr);
    EXPECT_GT(Fitted().Count(), 0);
    OpenThroughMenu(form, FitCurveFile("dark.csv"));
    EXPECT_EQ(Fitted().Count(), 0);
}

TEST_F(MeasuredView, TheFittedCurveReachesShortAndOpenCircuitAndIsFramedWithThePoints)
{
    // Points from 0.1 V to 0.8 V of a cell whose Voc is about 0.85 V.
    TCellParameters cell = kDefaultCell;
    cell.n = 1.3;
    PasteThroughMenu(form, CurveText(cell, 0.1, 0.8, 40));
    const TChartRanges before = ChartRanges(form);
    EXPECT_EQ(before, Framed(form.MeasuredCurve().Markers().Extent()));
    TBoxReader boxes;
    const TFitResultDialog* dialog = FitThroughMenu(form);
    for (const TBox& box : boxes.Boxes()) ADD_FAILURE() << box.text.toStdString();
    ASSERT_NE(dialog, nullptr);
    const std::vector<TValuePoint>& points = Fitted().Points();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().x, 0);
    const TFitResult fit =
        FitCurve(ReadCurveText(CurveText(cell, 0.1, 0.8, 40).toStdString()).Value().points, {0.5, 300, 1});
    const std::optional<double> voc = ExactKeyPoints(fit.parameters).Voc;
    ASSERT_TRUE(voc);
    EXPECT_GT(*voc, 0.82);
    EXPECT_EQ(points.back().x, *voc);
    EXPECT_NEAR(points.back().y, 0, 1e-12);
    EXPECT_EQ(ChartRanges(form), Framed(Enclosing(form.MeasuredCurve().Markers().Extent(), Fitted().Extent())))
        << "the points and the fitted curve in view";
}

// A new curve frames its own points, whatever was shown before it.
struct TFramingCase {
    const char* name;
    const char* before; // a curve file shown first, "" for none
    bool run;           // a default Run first
    const char* curve;  // the new curve's file
    enum class TWay { Open, Paste, Drop } way;
};

const TFramingCase kFramingCases[] = {
    // µA beside a module's amperes: not a dot at the origin.
    {"SmallCellOverAModulesView", "module-36-cells.csv", false, "organic.csv", TFramingCase::TWay::Open},
    // 36 mA over the designed Run: not a flat line in its view.
    {"TracerCurveOverTheRun", "", true, "tracer-repeated-voltages.csv", TFramingCase::TWay::Paste},
    {"DarkCurveDroppedOverAModule", "module-60-cells.csv", true, "dark.csv", TFramingCase::TWay::Drop},
};

class MeasuredFraming : public ::testing::TestWithParam<TFramingCase> {};

TEST_P(MeasuredFraming, ANewCurveFramesItsOwnPoints)
{
    const TFramingCase& c = GetParam();
    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    if (c.run) form.Button1Click();
    if (c.before[0] != '\0') OpenThroughMenu(form, FitCurveFile(c.before));
    const QString path = FitCurveFile(c.curve);
    switch (c.way) {
    case TFramingCase::TWay::Open: OpenThroughMenu(form, path); break;
    case TFramingCase::TWay::Paste: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        PasteThroughMenu(form, QString::fromUtf8(file.readAll()));
        break;
    }
    case TFramingCase::TWay::Drop: DropFile(form, form.Chart1, path); break;
    }
    const std::optional<TValueBox> own = form.MeasuredCurve().Markers().Extent();
    EXPECT_EQ(ChartRanges(form), Framed(own));
    // Its points fill the plot: they span most of its width and height.
    const QRect plot = form.Chart1->Layout().plot;
    const TChartLayout layout = form.Chart1->Layout();
    EXPECT_GT(layout.bottom.scale.ToPixel(own->xMax) - layout.bottom.scale.ToPixel(own->xMin), plot.width() * 0.8);
    EXPECT_GT(layout.left.scale.ToPixel(own->yMin) - layout.left.scale.ToPixel(own->yMax), plot.height() * 0.8);
}

INSTANTIATE_TEST_SUITE_P(Curves, MeasuredFraming, ::testing::ValuesIn(kFramingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 入力欄に反映 replaces the seven fields as edits: each field's 元に戻す
// (Ctrl+Z, or its context menu) gives back the text it replaced.
TEST_F(MeasuredView, ApplyCanBeUndoneFieldByField)
{
    OpenThroughMenu(form, FitCurveFile("sweep-stepping-back.txt"));
    const std::array<QString, 7> typed = {"0.25", "2e-12", "0.031", "1.5", "9000", "1.25", "300.0"};
    for (std::size_t i = 0; i < typed.size(); ++i) InputFields(form)[i]->setText(typed[i]);
    TFitResultDialog* dialog = FitThroughMenu(form);
    ASSERT_NE(dialog, nullptr);
    dialog->ApplyButton->click();
    const std::array<QString, 7> applied = FieldTexts(InputFields(form));
    EXPECT_EQ(applied[6], QStringLiteral("300")) << "T as fitted";
    for (std::size_t i = 1; i < 6; ++i) EXPECT_NE(applied[i], typed[i]);

    for (std::size_t i = 0; i < typed.size(); ++i) {
        QLineEdit& field = *InputFields(form)[i];
        SCOPED_TRACE(field.objectName().toStdString());
        EXPECT_TRUE(field.isUndoAvailable());
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        // 元に戻す: the menu's entry that names Ctrl+Z (Qt 6.4 gives it no object name).
        const QString undoKeys = QKeySequence(QKeySequence::Undo).toString(QKeySequence::NativeText);
        QAction* undo = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().endsWith(u'\t' + undoKeys)) undo = action;
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        if (i % 2 == 0) {
            field.setFocus();
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
        } else {
            undo->trigger();
        }
        EXPECT_EQ(field.text(), typed[i]) << "one 元に戻す gives the typed text back";
        field.redo();
        EXPECT_EQ(field.text(), applied[i]);
    }
}

} // namespace
