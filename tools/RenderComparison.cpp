// Saves two pictures of the main window's chart, drawn offscreen:
//   lumetta_render_comparison COMPARE.png DARK.csv LOG.png
// COMPARE.png: three Runs kept for comparison (Rs = 10, 20 and 40 Ω) under a
// Run with Rs = 5 Ω, with the power curve and the key points shown.
// LOG.png: the dark curve DARK.csv opened, fitted through 測定データにフィット...
// and applied with 入力欄に反映, on the logarithmic current axis.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/MeasuredCurve.h"
#include "ui/measured/MeasuredFit.h"

namespace {

void RunWithRs(TForm1& form, const char* rs)
{
    form.Edit4->setText(QString::fromLatin1(rs));
    form.Button1->click();
}

bool WaitForTheWindow(TForm1& form)
{
    return QTest::qWaitFor([&form] { return !form.MeasuredCurve().Reading() && !form.MeasuredFit().Running(); }, 60000);
}

bool SaveChart(TForm1& form, const char* path)
{
    QApplication::processEvents();
    return TPictureProgram::Save(form.Chart1->grab(), path);
}

} // namespace

int main(int argc, char* argv[])
{
    const TPictureProgram program(argc, argv);
    if (argc != 4) return program.Usage("COMPARE.png DARK.csv LOG.png");

    TForm1 form;
    form.show();
    TChartComparison& comparison = form.Comparison();
    for (const char* rs : {"10", "20", "40"}) {
        RunWithRs(form, rs);
        comparison.KeepCurve1->trigger();
    }
    RunWithRs(form, "5");
    comparison.ShowPower1->setChecked(true);
    comparison.ShowKeyPoints1->setChecked(true);
    if (!SaveChart(form, argv[1])) return 1;

    TForm1 dark;
    dark.show();
    dark.OpenArguments({QStringLiteral("lumetta"), QString::fromLocal8Bit(argv[2])});
    if (!WaitForTheWindow(dark) || !dark.MeasuredCurve().Shown()) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    dark.FitMeasured1->trigger();
    TFitResultDialog* dialog = WaitForTheWindow(dark) ? dark.MeasuredFit().Dialog() : nullptr;
    if (dialog == nullptr) {
        std::fprintf(stderr, "the fit of %s gave no result\n", argv[2]);
        return 1;
    }
    dialog->ApplyButton->click();
    dialog->close();
    dark.Comparison().LogCurrent1->setChecked(true);
    return SaveChart(dark, argv[3]) ? 0 : 1;
}
