#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "tests/support/ReferenceCells.h"
#include "ui/Unit1.h"
#include "ui/chart/Chart.h"

// Runs a check on the modal widget as soon as the next event loop runs, which
// is the modal loop of the dialog the test opens next; then ends every dialog
// still open, so that a dialog which ignores the check fails the test instead
// of hanging it. Destroyed with the test, so it never fires in a later one.
class TModalProbe {
public:
    explicit TModalProbe(std::function<void(QWidget* modal)> check) : check_(std::move(check))
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ran_ = true;
            check_(QApplication::activeModalWidget());
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(window);
                if (dialog != nullptr && dialog->isVisible()) dialog->done(-1);
            }
        });
        timer_.start(0);
    }

    bool Ran() const { return ran_; }

private:
    std::function<void(QWidget*)> check_;
    QTimer timer_;
    bool ran_ = false;
};

// Where a key typed into a window goes: its focus widget, else the window.
inline QWidget* KeyTarget(QWidget* window)
{
    QWidget* focus = window->focusWidget();
    return focus != nullptr ? focus : window;
}

// The caption a control shows: a label's text, a button's text, a group
// box's title; empty for other controls.
inline QString Caption(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(control)) return box->title();
    return {};
}

// Makes a locale the default for one test and puts the previous one back.
class TDefaultLocale {
public:
    explicit TDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TDefaultLocale() { QLocale::setDefault(previous_); }
    TDefaultLocale(const TDefaultLocale&) = delete;
    TDefaultLocale& operator=(const TDefaultLocale&) = delete;

private:
    QLocale previous_;
};

// The seven input fields and the seven result fields, in field order.
inline std::array<QLineEdit*, 7> InputFields(const TForm1& form)
{
    return {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6, form.Edit7};
}

inline std::array<QLineEdit*, 7> ResultFields(const TForm1& form)
{
    return {form.Edit8, form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13, form.Edit14};
}

inline std::array<QString, 7> FieldTexts(const std::array<QLineEdit*, 7>& fields)
{
    std::array<QString, 7> texts;
    for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->text();
    return texts;
}

// What one box showed: its class of box, caption and text.
struct TBox {
    bool exceptionBox = false; // the stop-icon box, rather than the plain one
    QString title;
    QString text;
};

// Reads whichever modal box is open, in the form the user sees it.
inline TBox ReadBox(QWidget* modal)
{
    TBox box;
    if (modal == nullptr) return box;
    box.title = modal->windowTitle();
    if (auto* message = qobject_cast<QMessageBox*>(modal)) {
        box.exceptionBox = message->icon() == QMessageBox::Critical;
        box.text = message->text();
    } else if (auto* label = modal->findChild<QLabel*>()) {
        box.text = label->text();
    }
    return box;
}

// Presses `button` and returns every box it opened, in order, each closed
// once read.
inline std::vector<TBox> PressAndReadBoxes(QAbstractButton* button)
{
    std::vector<TBox> boxes;
    // A box opened inside the handler runs its own loop, where this timer fires.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            boxes.push_back(ReadBox(modal));
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
        }
    });
    closer.start(0);
    button->click();
    closer.stop();
    return boxes;
}

// Presses Run and returns every box it opened, in order, each closed once read.
inline std::vector<TBox> PressRun(TForm1& form) { return PressAndReadBoxes(form.Button1); }

// UTF-8 texts with "." replaced by `separator`.
inline std::array<QString, 7> WithSeparator(const std::array<const char*, 7>& texts, QChar separator)
{
    std::array<QString, 7> out;
    for (std::size_t i = 0; i < texts.size(); ++i) out[i] = QString::fromUtf8(texts[i]).replace(u'.', separator);
    return out;
}

// A reference row's figures as the result fields show them: with `separator`,
// and a blank where the Run does not report the figure.
inline std::array<QString, 7> ShownFigures(const TReferenceCell& row, QChar separator)
{
    std::array<QString, 7> shown = WithSeparator(row.figures, separator);
    for (QString& text : shown) {
        if (text.isEmpty()) text = QStringLiteral(" ");
    }
    return shown;
}

// Types a reference row into the fields of `form` with `separator` for ".",
// presses Run, and expects the row's figures with that separator, its points
// on the chart and no box.
inline void ExpectReferenceRun(TForm1& form, const TReferenceCell& row, QChar separator)
{
    const std::array<QString, 7> typed = WithSeparator(row.inputs, separator);
    for (std::size_t i = 0; i < typed.size(); ++i) InputFields(form)[i]->setText(typed[i]);
    EXPECT_TRUE(PressRun(form).empty());
    EXPECT_EQ(FieldTexts(ResultFields(form)), ShownFigures(row, separator));
    EXPECT_EQ(form.Series1->Count(), static_cast<int>(row.points));
    EXPECT_EQ(form.ProgressBar1->value(), 1790);
}

// The items of an edit field's context menu, as Qt words them.
inline QStringList EditMenuTexts(QLineEdit& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text();
    return texts;
}

// What 点と結果を CSV で保存 writes for the form's last Run, read back from a
// file in a folder of its own; empty when the save fails.
inline QByteArray SavedRunCsv(TForm1& form)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("run.csv"));
    QFile saved(path);
    if (!folder.isValid() || !form.SaveRunCsv(path) || !saved.open(QIODevice::ReadOnly)) return {};
    return saved.readAll();
}

// The chart's axis ranges, as the view shows them.
struct TChartRanges {
    double xMin, xMax, yMin, yMax;
    bool operator==(const TChartRanges&) const = default;
};

inline TChartRanges ChartRanges(const TForm1& form)
{
    return {form.Chart1->BottomAxis().Minimum(), form.Chart1->BottomAxis().Maximum(), form.Chart1->LeftAxis().Minimum(),
            form.Chart1->LeftAxis().Maximum()};
}

// The designed view.
inline constexpr TChartRanges kDesignRanges{-0.2, 1.6, -0.01, 0.005};

// The main window, shown, with a folder of its own for files; the chart's
// menu is closed after each test.
class TShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        ASSERT_TRUE(folder.isValid());
    }

    void TearDown() override { form.ChartMenu->hide(); }

    QString InFolder(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)); }

    TForm1 form;
    QTemporaryDir folder;
};
