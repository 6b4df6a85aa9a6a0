// Saves one picture, drawn offscreen:
//   lumetta_render_measured_fit EXAMPLE.csv OUT.png
// The main window with the measured curve EXAMPLE.csv opened (its markers),
// fitted through 測定データにフィット... and applied with 入力欄に反映 (the
// fitted model's red curve over the markers), and beside it the フィットの結果
// dialog that the fit showed.
#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "tools/PictureProgram.h"
#include "ui/Unit1.h"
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
    if (argc != 3) return program.Usage("EXAMPLE.csv OUT.png");

    TForm1 form;
    form.show();
    form.OpenArguments({QStringLiteral("lumetta"), QString::fromLocal8Bit(argv[1])});
    if (!WaitForTheWindow(form) || !form.MeasuredCurve().Shown()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    form.FitMeasured1->trigger();
    TFitResultDialog* dialog = WaitForTheWindow(form) ? form.MeasuredFit().Dialog() : nullptr;
    if (dialog == nullptr) {
        std::fprintf(stderr, "the fit of %s gave no result\n", argv[1]);
        return 1;
    }
    QApplication::processEvents();
    const QPixmap result = WithCaption(*dialog);
    dialog->ApplyButton->click();
    QApplication::processEvents();
    const QPixmap window = WithCaption(form);

    QPixmap picture(kGap + window.width() + kGap + result.width() + kGap,
                    kGap + std::max(window.height(), result.height()) + kGap);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(kGap, kGap, window);
    painter.drawPixmap(kGap + window.width() + kGap, kGap, result);
    painter.end();
    return TPictureProgram::Save(picture, argv[2]) ? 0 : 1;
}
