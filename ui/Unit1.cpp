#include "ui/Unit1.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include "cell/CellParameters.h"

#include "ui/AppBoxes.h"
#include "ui/chart/Chart.h"
#include "ui/MainChartDesign.h"
#include "numbertext/NumberText.h"
#include "numbertext/ParameterText.h"
#include "ui/ProgramIcon.h"
#include "ui/DesignFonts.h"
#include "ui/Unit2.h"

TForm1* Form1 = nullptr;

namespace {

// The client area below the menu bar, in pixels. The design's outer size of
// 583 × 637 less its 4 px frame on each side, 19 px caption and 19 px menu bar
// leaves 575 × 591: margins of 46 px right and 6 px below the controls.
constexpr QSize kClientSize(575, 591);

constexpr int kEditWidth = 121;
constexpr int kEditHeight = 20;
constexpr int kLabelHeight = 12;

// The text a result field shows when it holds no figure.
const QString kBlank = QStringLiteral(" ");

// A label as wide as its caption, 12 px high.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, label->sizeHint().width(), kLabelHeight);
    return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int left, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, kEditWidth, kEditHeight);
    return edit;
}

QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Lumetta"));
    setWindowIcon(QIcon(ProgramIconPixmap()));
    setFont(designfonts::Font(designfonts::kGothic, 12));
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);
    File1 = MainMenu1->addMenu(QStringLiteral("ファイル"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = File1->addAction(QStringLiteral("終了"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Help1 = MainMenu1->addMenu(QStringLiteral("ヘルプ"));
    Help1->setObjectName(QStringLiteral("Help1"));
    ver1 = Help1->addAction(QStringLiteral("バージョン"));
    ver1->setObjectName(QStringLiteral("ver1"));

    auto* client = new QWidget(this);
    setCentralWidget(client);

    // Created before the controls they frame, so that those stay on top.
    GroupBox1 = AddGroupBox(client, "GroupBox1", QStringLiteral("入力値"), QRect(24, 8, 265, 201));
    GroupBox2 = AddGroupBox(client, "GroupBox2", QStringLiteral("結果"), QRect(296, 8, 233, 201));
    GroupBox3 = AddGroupBox(client, "GroupBox3", QString(), QRect(24, 544, 505, 41));

    Chart1 = new TChart(client);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(24, 216, 400, 321);
    Chart1->setFocusPolicy(Qt::NoFocus);
    Series1 = Chart1->Series();

    // Input rows: labels inside GroupBox1, edit fields on the client area.
    Label1 = AddLabel(GroupBox1, "Label1", QStringLiteral("S ="), 48, 32);
    Edit1 = AddEdit(client, "Edit1", 96, 32);
    Label8 = AddLabel(GroupBox1, "Label8", QStringLiteral("[cm^2]"), 200, 32);
    Label2 = AddLabel(GroupBox1, "Label2", QStringLiteral("Jo ="), 40, 56);
    Edit2 = AddEdit(client, "Edit2", 96, 56);
    Label9 = AddLabel(GroupBox1, "Label9", QStringLiteral("[A/cm^2]"), 200, 56);
    Label3 = AddLabel(GroupBox1, "Label3", QStringLiteral("Jph ="), 40, 80);
    Edit3 = AddEdit(client, "Edit3", 96, 80);
    Label12 = AddLabel(GroupBox1, "Label12", QStringLiteral("[A/cm^2]"), 200, 80);
    Label4 = AddLabel(GroupBox1, "Label4", QStringLiteral("Rs ="), 40, 104);
    Edit4 = AddEdit(client, "Edit4", 96, 104);
    Label10 = AddLabel(GroupBox1, "Label10", QStringLiteral("[Ω]"), 200, 104);
    Label5 = AddLabel(GroupBox1, "Label5", QStringLiteral("Rsh ="), 40, 128);
    Edit5 = AddEdit(client, "Edit5", 96, 128);
    Label11 = AddLabel(GroupBox1, "Label11", QStringLiteral("[Ω]"), 200, 128);
    // The ideality factor; a longer caption would run into Edit6.
    Label6 = AddLabel(GroupBox1, "Label6", QStringLiteral("因子 n ="), 8, 152);
    Edit6 = AddEdit(client, "Edit6", 96, 152);
    Label7 = AddLabel(GroupBox1, "Label7", QStringLiteral("T ="), 48, 176);
    Edit7 = AddEdit(client, "Edit7", 96, 176);
    Label13 = AddLabel(GroupBox1, "Label13", QStringLiteral("[K]"), 200, 176);

    // Result rows, all inside GroupBox2.
    Label14 = AddLabel(GroupBox2, "Label14", QStringLiteral("Voc ="), 16, 24);
    Edit8 = AddEdit(GroupBox2, "Edit8", 56, 24);
    Label21 = AddLabel(GroupBox2, "Label21", QStringLiteral("[V]"), 184, 32);
    Label15 = AddLabel(GroupBox2, "Label15", QStringLiteral("Isc ="), 24, 48);
    Edit9 = AddEdit(GroupBox2, "Edit9", 56, 48);
    Label22 = AddLabel(GroupBox2, "Label22", QStringLiteral("[A]"), 184, 56);
    Label16 = AddLabel(GroupBox2, "Label16", QStringLiteral("Pmax ="), 16, 72);
    Edit10 = AddEdit(GroupBox2, "Edit10", 56, 72);
    Label23 = AddLabel(GroupBox2, "Label23", QStringLiteral("[W]"), 184, 80);
    Label17 = AddLabel(GroupBox2, "Label17", QStringLiteral("FF ="), 24, 104);
    Edit11 = AddEdit(GroupBox2, "Edit11", 56, 96);
    Label18 = AddLabel(GroupBox2, "Label18", QStringLiteral("u ="), 32, 128);
    Edit12 = AddEdit(GroupBox2, "Edit12", 56, 120);
    Label24 = AddLabel(GroupBox2, "Label24", QStringLiteral("[\u332B]"), 184, 128);
    Label19 = AddLabel(GroupBox2, "Label19", QStringLiteral("Roc ="), 16, 152);
    Edit13 = AddEdit(GroupBox2, "Edit13", 56, 144);
    Label25 = AddLabel(GroupBox2, "Label25", QStringLiteral("[Ω]"), 184, 152);
    Label20 = AddLabel(GroupBox2, "Label20", QStringLiteral("Rsc ="), 16, 176);
    Edit14 = AddEdit(GroupBox2, "Edit14", 56, 168);
    Label26 = AddLabel(GroupBox2, "Label26", QStringLiteral("[Ω]"), 184, 176);

    Button1 = AddButton(client, "Button1", QStringLiteral("実行"), QRect(440, 216, 89, 193));
    Button2 = AddButton(client, "Button2", QStringLiteral("クリア"), QRect(440, 416, 89, 121));

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(32, 560, 489, 16);
    // A sweep reports 0, 10, … 1790, one position per voltage.
    ProgressBar1->setRange(0, 1800);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    const std::array<QWidget*, 16> tabOrder = {Edit1, Edit2,  Edit3,  Edit4,  Edit5,  Edit6,  Edit7,  Button1,
                                               Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Button2};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ver1, &QAction::triggered, this, &TForm1::ver1Click);

    SetUpChart();
    // The height the main window's layout will give the menu bar at this width.
    const int menuHeight = MainMenu1->heightForWidth(kClientSize.width());
    resize(kClientSize + QSize(0, menuHeight > 0 ? menuHeight : MainMenu1->sizeHint().height()));
    move(182, 89);

    ReadDecimalSeparator();
    const std::array<QLineEdit*, 7> inputs = InputFields();
    const std::string separator = decimalSeparator_.toStdString();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i]->setText(QString::fromStdString(DefaultParameterText(i, separator)));
    BlankResults();
}

void TForm1::SetUpChart()
{
    ApplyMainChartDesign(*Chart1);
}

void TForm1::ReadDecimalSeparator()
{
    const QString separator = QLocale().decimalPoint();
    decimalSeparator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) ReadDecimalSeparator();
    QMainWindow::changeEvent(event);
}

void TForm1::Button1Click()
{
    try {
        Series1->Clear();
        // Read in field order; the first text that is not a number ends the
        // command, and the later fields are not read.
        const std::string separator = decimalSeparator_.toStdString();
        const std::array<QLineEdit*, 7> inputs = InputFields();
        std::array<std::string, kParameterCount> texts;
        for (std::size_t i = 0; i < inputs.size(); ++i) texts[i] = inputs[i]->text().toStdString();
        const TCellParameters parameters = ParseParameterTexts(texts, separator);

        if (const std::optional<std::string> message = ValidateParameters(parameters)) {
            appboxes::ShowMessage(QString::fromStdString(*message));
            return;
        }
        // A figure this run does not report must not keep the previous run's
        // value beside this run's figures.
        BlankResults();
        RunSweep(parameters, *this);
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
    }
}

void TForm1::Button2Click()
{
    BlankResults();
    Series1->Clear();
}

std::array<QLineEdit*, 7> TForm1::InputFields() const
{
    return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7};
}

std::array<QLineEdit*, kFigureCount> TForm1::ResultFields() const
{
    // Voc, Isc, Pmax, FF, u, Roc, Rsc: the order of TFigure.
    return {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14};
}

void TForm1::BlankResults()
{
    for (QLineEdit* field : ResultFields()) field->setText(kBlank);
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::ver1Click()
{
    try {
        if (AboutBox != nullptr) AboutBox->exec();
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
    }
}

void TForm1::OnProgress(int position)
{
    // Shown at once: the sweep holds the event loop until it ends.
    ProgressBar1->setValue(position);
    ProgressBar1->repaint();
}

void TForm1::OnPoint(double V, double I)
{
    Series1->AddXY(V, I);
}

void TForm1::OnFigure(TFigure figure, double value)
{
    ResultFields()[FigureIndex(figure)]->setText(QString::fromStdString(FormatResult(value, decimalSeparator_.toStdString())));
}
