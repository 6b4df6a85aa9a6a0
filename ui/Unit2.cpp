#include "ui/Unit2.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "ui/desktop/AppBoxes.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/ProgramIcon.h"

TAboutBox* AboutBox = nullptr;

namespace {

// A label at its designed place. It is widened to its caption when the
// stand-in font draws the caption wider than the design allowed.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    QRect fitted = geometry;
    fitted.setWidth(std::max(geometry.width(), label->sizeHint().width()));
    label->setGeometry(fitted);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setFont(designfonts::Font(designfonts::kGothic, 12));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setFixedSize(298, 213);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 281, 161);
    // A sunken box is an etched line: lowered outer bevel, raised inner one.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setPixmap(ProgramIconPixmap());
    ProgramIcon->setScaledContents(true);

    ProductName = AddLabel(Panel1, "ProductName", QStringLiteral("Lumetta"), QRect(88, 16, 101, 12));
    Version = AddLabel(Panel1, "Version", QStringLiteral("Version_" LUMETTA_VERSION), QRect(88, 40, 63, 12));
    Copyright = AddLabel(Panel1, "Copyright", QStringLiteral("© 2003 Lumetta"), QRect(8, 80, 113, 12));
    // Widened for one line first; a wrapped label would not ask for more.
    Comments = AddLabel(Panel1, "Comments", QStringLiteral("Comments　2003年6月6日"), QRect(8, 104, 153, 24));
    Comments->setWordWrap(true);
    Comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Without a cancel button Esc does nothing. reject() stays as it is, so the
    // close box still ends the dialog with a cancel result.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::setVisible(bool visible)
{
    // Placed before Qt's own guess, which counts a frame of its own invention
    // and misses the centre at the first showing.
    if (visible && !isVisible()) {
        frameEstimated_ = frameGeometry() == geometry();
        appboxes::CentreOnScreen(*this);
    }
    QDialog::setVisible(visible);
}

void TAboutBox::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // At the first showing the frame was another window's; once the window
    // manager has framed this one, centre it by its own frame.
    if (frameEstimated_ && isVisible() && frameGeometry() != geometry()) {
        frameEstimated_ = false;
        appboxes::CentreOnScreen(*this);
    }
}
