#include "ui/Unit1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "cell/CellParameters.h"
#include "cell/CellRun.h"

#include "numbertext/NumberText.h"
#include "numbertext/ParameterText.h"
#include "ui/Unit2.h"
#include "ui/chart/Chart.h"
#include "ui/chart/ChartGeometry.h"
#include "ui/desktop/AppBoxes.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/ProgramArguments.h"
#include "ui/desktop/ProgramIcon.h"
#include "ui/desktop/SaveFile.h"
#include "ui/mainchart/ChartPicture.h"
#include "ui/mainchart/KeyPointMarks.h"
#include "ui/mainchart/MainChartDesign.h"
#include "ui/mainchart/SweepTable.h"
#include "ui/measured/FitMessages.h"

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

// Pictures of the chart are drawn at twice its size in pixels: sharp when
// printed or shown on a screen at a scale factor of 2.
constexpr int kPictureScale = 2;

// Runs a command of the chart menu; whatever it throws is shown, never left
// to the event loop.
template <typename TCommand>
void RunGuarded(TCommand command)
{
    try {
        command();
    } catch (const std::exception& error) {
        appboxes::ShowException(error);
    }
}

// Asks where to save a csv, offering `name` in `folder`; empty when the
// dialog was cancelled. A name without a suffix gets ".csv".
QString AskCsvPath(QWidget* parent, const QString& title, const QString& folder, const char* name)
{
    QString path = QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(QString::fromLatin1(name)),
                                                QStringLiteral("CSV (*.csv)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    return path;
}

QAction* AddMenuAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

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
    setWindowIcon(ProgramWindowIcon());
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
    // As designed, Tab passes the chart by; a click gives it the keyboard
    // for its menu keys (the Menu key, Shift+F10).
    Chart1->setFocusPolicy(Qt::ClickFocus);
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
    // Enter and the keypad's Enter press the focused button, as Space does.
    Button1->setAutoDefault(true);
    Button2->setAutoDefault(true);

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(32, 560, 489, 16);
    // A sweep reports 0, 10, … 1790, one position per voltage.
    ProgressBar1->setRange(0, 1800);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    const std::array<QWidget*, 16> tabOrder = {Edit1, Edit2, Edit3,  Edit4,  Edit5,  Edit6,  Edit7,  Button1,
                                               Edit8, Edit9, Edit10, Edit11, Edit12, Edit13, Edit14, Button2};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ver1, &QAction::triggered, this, &TForm1::ver1Click);

    SetUpChart();
    SetUpChartMenu();
    SetUpKeyboard();
    SetUpMeasuredCurve();
    SetUpDatasheet();
    // The height the main window's layout will give the menu bar at this width.
    const int menuHeight = MainMenu1->heightForWidth(kClientSize.width());
    const QSize designed = kClientSize + QSize(0, menuHeight > 0 ? menuHeight : MainMenu1->sizeHint().height());
    resize(designed);
    // Smaller would cut controls off; larger, maximised included, only adds
    // space around the controls, which keep their designed places.
    setMinimumSize(designed);
    move(182, 89);

    ReadLocaleSeparators();
    const std::array<QLineEdit*, kParameterCount> inputs = InputFields();
    const std::string separator = decimalSeparator_.toStdString();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i]->setText(QString::fromStdString(DefaultParameterText(i, separator)));
    BlankResults();
}

void TForm1::SetUpChart()
{
    ApplyMainChartDesign(*Chart1);
    // Named for the legend, which shows only beside other series.
    Series1->SetName(QStringLiteral("実行"));
    chartToolTip_.emplace(*Chart1);
}

void TForm1::SetUpChartMenu()
{
    ChartMenu = new QMenu(this);
    ChartMenu->setObjectName(QStringLiteral("ChartMenu"));
    CopyChartImage1 = AddMenuAction(ChartMenu, "CopyChartImage1", QStringLiteral("グラフを画像としてコピー"));
    SaveChartImage1 = AddMenuAction(ChartMenu, "SaveChartImage1", QStringLiteral("グラフを画像として保存..."));
    ChartMenu->addSeparator();
    CopyRunTable1 = AddMenuAction(ChartMenu, "CopyRunTable1", QStringLiteral("点と結果をタブ区切りでコピー"));
    SaveRunCsv1 = AddMenuAction(ChartMenu, "SaveRunCsv1", QStringLiteral("点と結果を CSV で保存..."));
    ChartMenu->addSeparator();
    ShowAll1 = AddMenuAction(ChartMenu, "ShowAll1", QStringLiteral("全体を表示"));
    DesignAxes1 = AddMenuAction(ChartMenu, "DesignAxes1", QStringLiteral("元の軸に戻す"));

    ChartMenu->addSeparator();
    OpenMeasured1 = AddMenuAction(ChartMenu, "OpenMeasured1", QStringLiteral("測定データを開く..."));
    PasteMeasured1 = AddMenuAction(ChartMenu, "PasteMeasured1", QStringLiteral("測定データを貼り付け"));
    FitMeasured1 = AddMenuAction(ChartMenu, "FitMeasured1", QStringLiteral("測定データにフィット..."));
    ClearMeasured1 = AddMenuAction(ChartMenu, "ClearMeasured1", QStringLiteral("測定データを消去"));
    ChartMenu->addSeparator();
    Datasheet1 = AddMenuAction(ChartMenu, "Datasheet1", QStringLiteral("データシートから求める..."));
    ClearDatasheet1 = AddMenuAction(ChartMenu, "ClearDatasheet1", QStringLiteral("データシートの曲線を消去"));

    connect(Chart1, &TChart::ContextMenuRequested, this, &TForm1::ChartMenuRequested);
    connect(CopyChartImage1, &QAction::triggered, this, &TForm1::CopyChartImage1Click);
    connect(SaveChartImage1, &QAction::triggered, this, &TForm1::SaveChartImage1Click);
    connect(CopyRunTable1, &QAction::triggered, this, &TForm1::CopyRunTable1Click);
    connect(SaveRunCsv1, &QAction::triggered, this, &TForm1::SaveRunCsv1Click);
    connect(ShowAll1, &QAction::triggered, this, &TForm1::ShowAll1Click);
    connect(DesignAxes1, &QAction::triggered, this, &TForm1::DesignAxes1Click);
    connect(OpenMeasured1, &QAction::triggered, this, &TForm1::OpenMeasured1Click);
    connect(PasteMeasured1, &QAction::triggered, this, &TForm1::PasteMeasured1Click);
    connect(FitMeasured1, &QAction::triggered, this, &TForm1::FitMeasured1Click);
    connect(ClearMeasured1, &QAction::triggered, this, &TForm1::ClearMeasured1Click);
    connect(Datasheet1, &QAction::triggered, this, &TForm1::Datasheet1Click);
    connect(ClearDatasheet1, &QAction::triggered, this, &TForm1::ClearDatasheet1Click);

    comparison_.emplace(
        *Chart1,
        [this] {
            std::array<QString, kParameterCount> texts;
            const std::array<QLineEdit*, kParameterCount> inputs = InputFields();
            for (std::size_t i = 0; i < inputs.size(); ++i) texts[i] = inputs[i]->text();
            return texts;
        },
        [this] { return decimalSeparator_; });
    comparison_->AddToMenu(*ChartMenu);
    connect(comparison_->SaveShownCsv1, &QAction::triggered, this, &TForm1::SaveShownCsv1Click);
    // After the comparison's own handlers: the legend counts the curves kept.
    for (QAction* item : {comparison_->KeepCurve1, comparison_->ClearKept1})
        connect(item, &QAction::triggered, this, &TForm1::UpdateLegend);
    for (QLineEdit* field : InputFields())
        connect(field, &QLineEdit::textChanged, this, [this] { comparison_->NamesChanged(); });
}

void TForm1::SetUpMeasuredCurve()
{
    // S as Run reads it, for a current-density curve shown; nothing when the
    // window would refuse it.
    measuredCurve_.emplace(*Chart1, [this]() -> std::optional<double> {
        const TNumberRead S = ReadNumber(Edit1->text().toStdString(), decimalSeparator_.toStdString());
        if (S.status != TNumberStatus::Number || ValidateParameters({S.value, 0, 0, 0, 1, 1, 300})) return std::nullopt;
        return S.value;
    });
    connect(&*measuredCurve_, &TMeasuredCurve::Changed, this, &TForm1::MeasuredCurveChanged);
    measuredFit_.emplace(
        *this, *Chart1, *measuredCurve_, InputFields(), [this] { return decimalSeparator_; },
        [this] { Button1Click(); });
    connect(&*measuredFit_, &TMeasuredFit::FittedCurveChanged, this, &TForm1::FittedCurveChanged);
    // フィットの結果 has the keyboard after a fit: Ctrl+Q quits from there too.
    connect(&*measuredFit_, &TMeasuredFit::Ended, this, [this] {
        if (TFitResultDialog* dialog = measuredFit_->Dialog()) AddQuitShortcut(*dialog);
    });
    fileDrop_.emplace(*this, [this](const QString& path) { measuredCurve_->OpenFile(path, decimalSeparator_); });
}

void TForm1::SetUpDatasheet()
{
    datasheetCell_.emplace(
        *this, *Chart1, InputFields(), [this] { return decimalSeparator_; }, [this] { Button1Click(); });
    // A module's curve lies far beyond the designed axes: it is brought into view.
    connect(&*datasheetCell_, &TDatasheetCell::Changed, this, [this] {
        UpdateLegend();
        if (datasheetCell_->Shown()) RevealPoints(*Chart1, datasheetCell_->Curve().Points());
    });
}

void TForm1::MeasuredCurveChanged()
{
    UpdateLegend();
    const TMeasuredCurve& curve = *measuredCurve_;
    if (!curve.Shown()) {
        chartToolTip_->ClearMeasuredCurve();
        return;
    }
    const QString remark = curve.Flipped() ? fitmessages::Sentence(fitmessages::SignFlipText()) : QString();
    chartToolTip_->SetMeasuredCurve(curve.Source(), curve.Count(), remark);
    // Its own points, not the view or the model curve it came over: a small
    // cell after a module, a 19 mA curve over the designed Run.
    FrameMeasuredCurve();
}

void TForm1::FittedCurveChanged()
{
    UpdateLegend();
    const TFittedCurve& fitted = measuredFit_->FittedCurve();
    // 特性点 of the fitted curve: the exact model's, in its own colour.
    const std::optional<TKeyPoints> keyPoints = fitted.KeyPoints();
    comparison_->SetOtherMarks(keyPoints ? ExactKeyMarks(*keyPoints, decimalSeparator_) : std::vector<TKeyMark>(),
                               fitted.Line().Color());
    const TValueBox view{Chart1->BottomAxis().Minimum(), Chart1->BottomAxis().Maximum(), Chart1->LeftAxis().Minimum(),
                         Chart1->LeftAxis().Maximum()};
    const std::vector<TValuePoint>& points = fitted.Line().Points();
    const bool leaves = std::any_of(points.begin(), points.end(), [&view](const TValuePoint& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && !InBox(p, view);
    });
    if (leaves) FrameMeasuredCurve();
}

void TForm1::FrameMeasuredCurve()
{
    // As 全体を表示 leaves the data's box.
    constexpr double kMargin = 0.05;
    const std::optional<TValueBox> box =
        Enclosing(measuredCurve_->Markers().Extent(), measuredFit_->FittedCurve().Line().Extent());
    if (box) Chart1->ZoomTo(WithMargin(*box, kMargin));
}

void TForm1::UpdateLegend()
{
    // Series with a name and points: 実行, 測定データ, フィット曲線, a
    // datasheet's curve and points, kept curves.
    Chart1->SetLegendVisible(Chart1->LegendEntries().size() > 1);
}

void TForm1::OpenArguments(const QStringList& arguments)
{
    if (const std::optional<QString> file = MeasuredFileArgument(arguments))
        measuredCurve_->OpenFile(*file, decimalSeparator_);
}

void TForm1::SetUpKeyboard()
{
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("MenuBarShortcut"));
    connect(f10, &QShortcut::activated, this, &TForm1::ActivateMenuBar);
    AddQuitShortcut(*this);
}

void TForm1::AddQuitShortcut(QWidget& window)
{
    // A shortcut of the window, not of 終了, so that the menu shows no key
    // beside the designed caption. One a window: two would be ambiguous,
    // and neither would fire (a fit that ends without a new dialog leaves
    // the last one, which has it).
    if (window.findChild<QShortcut*>(QStringLiteral("QuitShortcut"), Qt::FindDirectChildrenOnly) != nullptr) return;
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    quit->setObjectName(QStringLiteral("QuitShortcut"));
    connect(quit, &QShortcut::activated, this, &TForm1::Exit1Click);
}

void TForm1::ActivateMenuBar()
{
    // Opens the first menu as a click on its title does; the arrows, Enter
    // and Esc then work as in any open menu.
    if (MainMenu1->activeAction() != nullptr) return;
    MainMenu1->setActiveAction(File1->menuAction());
}

void TForm1::ReadLocaleSeparators()
{
    const QLocale locale;
    const QString separator = locale.decimalPoint();
    decimalSeparator_ = separator.isEmpty() ? QStringLiteral(".") : separator;
    Chart1->SetLabelSeparators({decimalSeparator_, locale.groupSeparator()});
    if (comparison_) comparison_->NamesChanged();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) ReadLocaleSeparators();
    QMainWindow::changeEvent(event);
}

void TForm1::Button1Click()
{
    const std::optional<TParameterValues> read = RunFields();
    comparison_->RunChanged(lastRun_, read);
    UpdateLegend();
    ExplainBlankResults();
}

std::optional<TParameterValues> TForm1::RunFields()
{
    std::optional<TParameterValues> read; // what this Run read, once it is read
    try {
        Series1->Clear();
        lastRun_ = TSweepRecord();
        runCoverage_.Clear();
        // Read in field order; the first text that is not a number ends the
        // command, and the later fields are not read.
        const std::array<QLineEdit*, kParameterCount> inputs = InputFields();
        TParameterTexts texts;
        for (std::size_t i = 0; i < inputs.size(); ++i) texts[i] = inputs[i]->text().toStdString();
        const TCellParameters parameters = ParseParameterTexts(texts, decimalSeparator_.toStdString());
        read = ParameterValues(parameters);

        // A figure this run does not report must not keep the previous run's
        // value beside this run's figures; a refused Run keeps them all.
        const std::optional<TCellFailure> failure = RunCell(parameters, *this, [this] { BlankResults(); });
        if (!failure) return read;
        // Its box says why the Run ended; the blanks need no more.
        runCoverage_.Clear();
        if (failure->kind == TCellFailureKind::Invalid)
            appboxes::ShowMessage(QString::fromStdString(failure->message));
        else
            appboxes::ShowExceptionMessage(failure->message);
    } catch (const std::exception& error) {
        runCoverage_.Clear();
        appboxes::ShowException(error);
    }
    return read;
}

void TForm1::Button2Click()
{
    BlankResults();
    Series1->Clear();
    lastRun_ = TSweepRecord();
    comparison_->RunChanged(lastRun_, std::nullopt);
    runCoverage_.Clear();
    UpdateLegend();
    ExplainBlankResults();
}

void TForm1::ExplainBlankResults()
{
    const std::array<QLineEdit*, kFigureCount> fields = ResultFields();
    for (QLineEdit* field : fields) field->setToolTip(QString());
    for (const TFigure figure : FiguresBlankedBySearchBound(lastRun_, runCoverage_)) {
        QLineEdit* field = fields[FigureIndex(figure)];
        if (field->text() == kBlank) field->setToolTip(SearchBoundToolTip(figure));
    }
}

std::array<QLineEdit*, kParameterCount> TForm1::InputFields() const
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

void TForm1::Exit1Click() { close(); }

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
    runCoverage_.OnVoltage();
    // Shown at once: the sweep holds the event loop until it ends.
    ProgressBar1->setValue(position);
    ProgressBar1->repaint();
}

void TForm1::OnPoint(double V, double I)
{
    Series1->AddXY(V, I);
    lastRun_.OnPoint(V, I);
    runCoverage_.OnPoint();
}

void TForm1::OnFigure(TFigure figure, double value)
{
    lastRun_.OnFigure(figure, value);
    ResultFields()[FigureIndex(figure)]->setText(
        QString::fromStdString(FormatResult(value, decimalSeparator_.toStdString())));
}

void TForm1::ChartMenuRequested(const QPoint& pos)
{
    // The data items need a Run's points, 全体を表示 some points (a kept
    // curve's too), the measured curve's items a measured curve, and the
    // datasheet's 消去 its curve.
    const bool hasPoints = !lastRun_.Points().empty();
    const bool measured = measuredCurve_->Shown();
    for (QAction* item : {CopyRunTable1, SaveRunCsv1}) item->setEnabled(hasPoints);
    ShowAll1->setEnabled(hasPoints || measured || datasheetCell_->Shown() || comparison_->KeptCount() > 0);
    FitMeasured1->setEnabled(measured && !measuredFit_->Running());
    ClearMeasured1->setEnabled(measured);
    ClearDatasheet1->setEnabled(datasheetCell_->Shown());
    comparison_->UpdateMenu();
    ChartMenu->popup(Chart1->mapToGlobal(pos));
}

void TForm1::CopyChartImage1Click()
{
    RunGuarded([this] { QGuiApplication::clipboard()->setImage(ChartImage(*Chart1, kPictureScale)); });
}

void TForm1::CopyRunTable1Click()
{
    RunGuarded([this] { QGuiApplication::clipboard()->setText(SweepTabText(lastRun_, decimalSeparator_)); });
}

void TForm1::ShowAll1Click()
{
    RunGuarded([this] { ShowAllData(*Chart1); });
}

void TForm1::DesignAxes1Click()
{
    RunGuarded([this] {
        Chart1->RestoreRanges();
        ApplyMainChartRanges(*Chart1);
    });
}

void TForm1::OpenMeasured1Click()
{
    RunGuarded([this] { measuredCurve_->ChooseFile(this, decimalSeparator_); });
}

void TForm1::PasteMeasured1Click()
{
    RunGuarded([this] { measuredCurve_->OpenText(QGuiApplication::clipboard()->text(), decimalSeparator_); });
}

void TForm1::FitMeasured1Click()
{
    RunGuarded([this] { measuredFit_->Start(); });
}

void TForm1::ClearMeasured1Click()
{
    RunGuarded([this] { measuredCurve_->Clear(); });
}

void TForm1::Datasheet1Click()
{
    RunGuarded([this] { datasheetCell_->Open(); });
}

void TForm1::ClearDatasheet1Click()
{
    RunGuarded([this] { datasheetCell_->Clear(); });
}

void TForm1::SaveChartImage1Click()
{
    RunGuarded([this] {
        const QString png = QStringLiteral("PNG 画像 (*.png)"), svg = QStringLiteral("SVG 画像 (*.svg)");
        QString filter = png;
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("グラフを画像として保存"),
                                                    QDir(saveFolder_).filePath(QStringLiteral("lumetta")),
                                                    png + QStringLiteral(";;") + svg, &filter);
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
        SaveChartImage(path);
    });
}

void TForm1::SaveRunCsv1Click()
{
    RunGuarded([this] {
        const QString path = AskCsvPath(this, QStringLiteral("点と結果を CSV で保存"), saveFolder_, "lumetta.csv");
        if (!path.isEmpty()) SaveRunCsv(path);
    });
}

bool TForm1::SaveChartImage(const QString& path)
{
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    return SaveFile(path, svg ? ChartSvg(*Chart1, Chart1->Title()) : ChartPng(*Chart1, kPictureScale));
}

bool TForm1::SaveRunCsv(const QString& path) { return SaveFile(path, SweepCsv(lastRun_).toUtf8()); }

void TForm1::SaveShownCsv1Click()
{
    RunGuarded([this] {
        const QString path =
            AskCsvPath(this, QStringLiteral("表示中の曲線を CSV で保存"), saveFolder_, "lumetta-curves.csv");
        if (!path.isEmpty()) SaveShownCsv(path);
    });
}

bool TForm1::SaveShownCsv(const QString& path) { return SaveFile(path, comparison_->ShownCsv().toUtf8()); }

bool TForm1::SaveFile(const QString& path, const QByteArray& contents)
{
    if (!SaveFileOrWarn(path, contents)) return false;
    saveFolder_ = QFileInfo(path).absolutePath();
    return true;
}
