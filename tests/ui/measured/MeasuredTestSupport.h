#pragma once

// Driving the window's measured curve as a user does: the open dialog, the
// clipboard, a drop; waiting for the work it does in the background; reading
// the boxes it shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <vector>

#include "tests/ui/WindowTestSupport.h"
#include "ui/Unit1.h"
#include "ui/measured/FitConditionsDialog.h"
#include "ui/measured/FitResultDialog.h"

// A curve of tests/fit/curves/, made from the model as rigs write them.
inline QString FitCurveFile(const char* name)
{
    return QDir(QStringLiteral(LUMETTA_FIT_CURVES_DIR)).filePath(QString::fromLatin1(name));
}

// What the built lumetta-fit writes to standard output for `arguments`,
// which must end with status 0.
inline QByteArray LumettaFitOutput(const QStringList& arguments)
{
    QProcess fit;
    fit.start(QStringLiteral(LUMETTA_FIT_PROGRAM), arguments);
    EXPECT_TRUE(fit.waitForFinished(60000));
    EXPECT_EQ(fit.exitCode(), 0) << fit.readAllStandardError().toStdString();
    return fit.readAllStandardOutput();
}

// Generous: a read of ten million lines under the sanitizers.
constexpr int kBackgroundWorkMs = 180000;

// Reads and closes every modal box that opens while it lives, in order. A
// file dialog or フィットの条件 is no box: it is left to the TModalProbe that
// answers it.
class TBoxReader {
public:
    TBoxReader()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || qobject_cast<QFileDialog*>(modal) != nullptr ||
                qobject_cast<TFitConditionsDialog*>(modal) != nullptr)
                return;
            boxes_.push_back(ReadBox(modal));
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
        });
        timer_.start(0);
    }

    const std::vector<TBox>& Boxes() const { return boxes_; }

private:
    QTimer timer_;
    std::vector<TBox> boxes_;
};

// Processes events until `done`, for at most `ms`; false if it never came.
inline bool WaitUntil(const std::function<bool()>& done, int ms = kBackgroundWorkMs)
{
    return QTest::qWaitFor(done, ms);
}

// Until the window has finished reading and fitting.
inline bool WaitForTheWindow(TForm1& form)
{
    return WaitUntil([&form] { return !form.MeasuredCurve().Reading() && !form.MeasuredFit().Running(); });
}

// 測定データを開く... from the chart menu, choosing `path` in the open dialog
// as a user types its name; then waits for the read. The dialog's caption
// and folder go to the optional out-parameters.
inline void OpenThroughMenu(TForm1& form, const QString& path, QString* caption = nullptr, QString* folder = nullptr)
{
    TModalProbe probe([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        if (caption != nullptr) *caption = dialog->windowTitle();
        if (folder != nullptr) *folder = dialog->directory().absolutePath();
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, as its Open button does
    });
    form.OpenMeasured1->trigger();
    ASSERT_TRUE(probe.Ran());
    ASSERT_TRUE(WaitForTheWindow(form));
}

// 測定データを貼り付け with `text` on the clipboard; then waits for the read.
inline void PasteThroughMenu(TForm1& form, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    form.PasteMeasured1->trigger();
    ASSERT_TRUE(WaitForTheWindow(form));
}

// A file manager's drop of `path` on `target` (a file's drag carries its URL
// and its path as text), at the target's centre; then calls `afterDrop` and
// waits for the read.
inline void DropFile(TForm1& form, QWidget* target, const QString& path, const std::function<void()>& afterDrop = {})
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    data.setText(path);
    const QPointF at = QPointF(target->rect().center());
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "the drag is taken";
    QSignalSpy ended(&form.MeasuredCurve(), &TMeasuredCurve::ReadEnded);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    if (afterDrop) afterDrop();
    ASSERT_TRUE(WaitUntil([&ended] { return ended.count() == 1; })) << "the drop reads the file";
}

// 測定データにフィット... from the chart menu, with `answer` given the
// フィットの条件 dialog it opens (a user's typing and buttons); the menu's
// command has returned when this does. False if no such dialog came.
inline bool AnswerFitConditions(TForm1& form, const std::function<void(TFitConditionsDialog&)>& answer)
{
    bool asked = false;
    TModalProbe probe([&](QWidget* modal) {
        auto* conditions = qobject_cast<TFitConditionsDialog*>(modal);
        if (conditions == nullptr) return;
        asked = true;
        answer(*conditions);
    });
    form.FitMeasured1->trigger();
    return probe.Ran() && asked;
}

// 測定データにフィット... with S and T as the fields give them and
// 直列セル数 = `cells`, then フィット; then waits for the fit.
inline TFitResultDialog* FitThroughMenu(TForm1& form, int cells = 1)
{
    EXPECT_TRUE(AnswerFitConditions(form, [cells](TFitConditionsDialog& conditions) {
        conditions.CellsEdit->setValue(cells);
        conditions.FitButton->click();
    })) << "フィットの条件 opens";
    EXPECT_TRUE(WaitForTheWindow(form));
    return form.MeasuredFit().Dialog();
}

inline QImage ChartPicture(TForm1& form)
{
    QApplication::processEvents();
    return form.Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The markers' colour.
inline const QRgb kMarkerBlue = qRgb(0, 0, 255);
