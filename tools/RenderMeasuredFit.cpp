// Saves one picture, drawn offscreen:
//   lumetta_render_measured_fit CURVE.csv OUT.png [S T CELLS]
// The main window with the measured curve CURVE.csv opened (its markers),
// fitted through 測定データにフィット... (フィットの条件 answered with the
// fields' S and T and one cell, or with S, T and CELLS when given) and beside
// it the フィットの結果 dialog that the fit showed. The window shows the fitted
// curve and the legend; for a single cell the fit is also applied with
// 入力欄に反映, so that the fitted cell's Run is drawn too. (A module's Run is
// one cell's, too small to see at the module's scale.)
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
#include "ui/measured/FitConditionsDialog.h"
#include "ui/measured/FitResultDialog.h"
#include "ui/measured/MeasuredCurve.h"
#include "ui/measured/MeasuredFit.h"

namespace {

// Space between and around the two windows [px].
constexpr int kGap = 16;

bool WaitForTheWindow(TForm1& form)
{
    return QTest::qWaitFor([&form] { return !form.MeasuredCurve().Reading() && !form.MeasuredFit().Running(); }, 60000);
}

} // namespace

int main(int argc, char* argv[])
{
    const TPictureProgram program(argc, argv);
    if (argc != 3 && argc != 6) return program.Usage("CURVE.csv OUT.png [S T CELLS]");
    const bool module = argc == 6;

    TForm1 form;
    form.show();
    if (module) {
        form.Edit1->setText(QString::fromLocal8Bit(argv[3]));
        form.Edit7->setText(QString::fromLocal8Bit(argv[4]));
    }
    form.OpenArguments({QStringLiteral("lumetta"), QString::fromLocal8Bit(argv[1])});
    if (!WaitForTheWindow(form) || !form.MeasuredCurve().Shown()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const int cells = module ? std::atoi(argv[5]) : 1;
    // フィットの条件 opens as the menu's command runs: answered as a user does.
    QTimer::singleShot(0, [cells] {
        auto* conditions = qobject_cast<TFitConditionsDialog*>(QApplication::activeModalWidget());
        if (conditions == nullptr) return;
        conditions->CellsEdit->setValue(cells);
        conditions->FitButton->click();
    });
    form.FitMeasured1->trigger();
    TFitResultDialog* dialog = WaitForTheWindow(form) ? form.MeasuredFit().Dialog() : nullptr;
    if (dialog == nullptr) {
        std::fprintf(stderr, "the fit of %s gave no result\n", argv[1]);
        return 1;
    }
    QApplication::processEvents();
    const QPixmap result = WithCaption(*dialog);
    if (!module) dialog->ApplyButton->click();
    QApplication::processEvents();
    const QPixmap window = WithCaption(form);

    return TPictureProgram::Save(SideBySide(window, result, kGap), argv[2]) ? 0 : 1;
}
