#pragma once

#include <QDialog>

class QFrame;
class QKeyEvent;
class QMoveEvent;
class QLabel;
class QPushButton;

// The modal about box: program icon, name, version, copyright and comments.
// One instance serves every showing; closing it only hides it.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;

    // Centred on the screen at every showing, the first included.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Set while the box shows with an estimated frame, until the window
    // manager's real frame is known.
    bool frameEstimated_ = false;
};

extern TAboutBox* AboutBox;
