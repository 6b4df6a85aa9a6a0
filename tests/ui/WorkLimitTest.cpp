/*
 * Fills the form's seven inputs with a cell whose calculation runs into the work limit, presses
 * Button1 and checks what is left afterwards: a critical message box, the points solved before the
 * stop, and the progress bar at its last value.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <array>

#include "tests/support/CellTable.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/chart/ChartSeries.h"

namespace {

TEST(WorkLimitRun, ShowsTheLimitsBoxAndKeepsThePointsSolvedBeforeIt)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumetta"));
    TForm1 form;
    form.show();
    const std::array<QLineEdit*, 7> inputs = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                                              form.Edit5, form.Edit6, form.Edit7};
    for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i]->setText(QString::fromUtf8(kWorkLimitCell.inputs[i]));

    bool critical = false;
    QString text;
    // The probe has to exist before the click: click() runs the handler synchronously, so a modal
    // box opened there would otherwise hold the test inside the call.
    TModalProbe probe([&](QWidget* modal) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        critical = box->icon() == QMessageBox::Critical;
        text = box->text();
    });
    form.Button1->click();

    ASSERT_TRUE(probe.Ran());
    EXPECT_TRUE(critical);
    EXPECT_EQ(text, QStringLiteral("計算量が上限を超えたため中止しました."));
    ASSERT_EQ(form.Series1->Count(), static_cast<int>(kWorkLimitCell.points.size()));
    for (int i = 0; i < form.Series1->Count(); ++i) {
        EXPECT_NEAR(form.Series1->XValue(i), kWorkLimitCell.points[i].V, 1e-9) << i;
        EXPECT_EQ(form.Series1->YValue(i), kWorkLimitCell.points[i].I) << i;
    }
    EXPECT_EQ(form.ProgressBar1->value(), kWorkLimitCell.lastProgress);
}

} // namespace
