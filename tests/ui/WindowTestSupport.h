#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <functional>
#include <utility>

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
