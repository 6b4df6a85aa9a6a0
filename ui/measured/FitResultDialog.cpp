/*
 * Shows a finished fit in a dialog that stays open beside the window, and hands its report on to
 * the clipboard or a file. The constructor turns the summary, check and notes into fixed texts and
 * tables once; nothing on screen is updated later. It also keeps copies of the summary and check,
 * from which Report builds the text afresh for each copy or save. Saving runs from
 * ChooseReportFile, which settles the path, to SaveReport, which derives the format from that
 * path. 入力欄に反映 only emits a signal, and filling the fields is left to whoever receives it.
 */
#include "ui/measured/FitResultDialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "report/FitReport.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/LocaleNumber.h"
#include "ui/desktop/SaveFile.h"
#include "ui/measured/FitMessages.h"

namespace {

using localenumber::WithSeparator;

// The parameters' captions as the window's fields are labelled.
const std::array<QString, kFittedCount> kCaptions = {QStringLiteral("Jo [A/cm^2]"), QStringLiteral("Jph [A/cm^2]"),
                                                     QStringLiteral("Rs [Ω]"), QStringLiteral("Rsh [Ω]"),
                                                     QStringLiteral("n")};

// Wide enough for a sentence of diagnostics, narrow enough to read.
constexpr int kTextWidth = 460;

QString ErrorText(const TEstimate& e, const QString& separator)
{
    // A parameter held fixed was not estimated, and one the data leave open has no error worth
    // showing, so both get a dash.
    if (e.fixed || !e.determined) return QStringLiteral("—");
    return WithSeparator(ShortText(e.stderr), separator);
}

QString IntervalText(const TEstimate& e, const QString& separator)
{
    // Tested first, so that no interval is shown for a value that was not fitted.
    if (e.fixed) return QStringLiteral("暗状態のため 0 に固定");
    // Both ends are written with the value and this half width: 1.2 to 1.6 gives 0.2. When the
    // upper end is infinite so is the half width, and the lower end is still written with it.
    const double half = (e.high - e.low) / 2;
    const QString low = WithSeparator(IntervalEndText(e.low, e.value, half), separator);
    // The infinite end is replaced by a sign and never reaches the number formatting.
    if (std::isinf(e.high)) return low + QStringLiteral(" ～ ∞ (決まりません)");
    const QString range =
        low + QStringLiteral(" ～ ") + WithSeparator(IntervalEndText(e.high, e.value, half), separator);
    // A finite interval can still belong to an undetermined parameter, so the remark depends on
    // the flag and not on the ends.
    return e.determined ? range : range + QStringLiteral(" (決まりません)");
}

// What was done to the data on reading comes before the fit's own warnings, which keep the order
// of the summary.
QStringList DiagnosticLines(const TFitSummary& summary, const TFitNotes& notes)
{
    QStringList lines;
    if (notes.flipped) lines << fitmessages::SignFlipText();
    if (!summary.reading.densityUnit.empty())
        lines << fitmessages::DensityText(summary.reading.densityUnit, summary.reading.area, notes.decimalSeparator);
    if (summary.repeatedVoltages > 0) lines << fitmessages::RepeatedVoltagesText(summary.repeatedVoltages);
    for (const TFitWarning& warning : summary.warnings)
        lines << fitmessages::WarningText(warning, notes.decimalSeparator);
    // The bullet and the closing "。" are added here for all lines at once, so the texts above have
    // to arrive without them.
    for (QString& line : lines) line = QStringLiteral("・") + fitmessages::Sentence(line);
    return lines;
}

// A read-only table of `rows` under `headers`, exactly as large as its cells.
QTableWidget* TextTable(const char* name, const QStringList& headers, const std::vector<QStringList>& rows,
                        QWidget* parent)
{
    // The parent owns the table, and the table owns the items set below, so nothing here is
    // deleted by hand.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The table is made as large as its contents further down, so a scroll bar would only take
    // room from the cells.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table->setItem(static_cast<int>(row), column, new QTableWidgetItem(rows[row][column]));
    // Has to come after the cells are filled and before the size is taken, since the header
    // lengths read below are the sums of these column widths and row heights.
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Nothing to scroll.
    const int frame = 2 * table->frameWidth();
    // The row header is hidden and adds no width, but its length still gives the height of all
    // rows together.
    table->setFixedSize(table->horizontalHeader()->length() + frame,
                        table->horizontalHeader()->height() + table->verticalHeader()->length() + frame);
    return table;
}

// The value comes as finished text, apart from the estimate, so that the table can show the very
// text that goes into the fields.
QStringList EstimateRow(const QString& caption, const QString& value, const TEstimate& e, const QString& separator)
{
    return {caption, value, ErrorText(e, separator), IntervalText(e, separator)};
}

QTableWidget* ParameterTable(const TFitSummary& summary, const std::array<QString, kFittedCount>& values,
                             const QString& separator, QWidget* parent)
{
    std::vector<QStringList> rows;
    for (const TFitted parameter : kFittedParameters) {
        // Captions and values are both looked up by FittedIndex. kCaptions has to keep that order
        // (Jo, Jph, Rs, Rsh, n), or a row gets another parameter's name.
        rows.push_back(EstimateRow(kCaptions[FittedIndex(parameter)], values[FittedIndex(parameter)],
                                   EstimateOf(summary, parameter), separator));
    }
    // With a single cell the module's resistances would only repeat the rows above.
    if (summary.cells > 1) {
        const auto module = [&](const QString& caption, const TEstimate& e) {
            // Written like the five parameters' values, ShownValue at full precision, although
            // these two rows have no input field.
            rows.push_back(
                EstimateRow(caption, WithSeparator(RoundTripNumber(ShownValue(e)), separator), e, separator));
        };
        module(QStringLiteral("モジュールの Rs [Ω]"), summary.moduleRs);
        module(QStringLiteral("モジュールの Rsh [Ω]"), summary.moduleRsh);
    }
    return TextTable(
        "Table",
        {QStringLiteral("パラメータ"), QStringLiteral("値"), QStringLiteral("標準誤差"), QStringLiteral("95 % 区間")},
        rows, parent);
}

QString FigureText(const std::optional<double>& value, const QString& separator)
{
    // A figure that could not be found is a dash; FigureNoteLines gives the reason.
    return value ? QString::fromStdString(FormatResult(*value, separator.toStdString())) : QStringLiteral("—");
}

// Voc, Isc, Pmax and FF, the data's and the fitted model's, side by side.
QTableWidget* FigureTable(const TFitCheck& check, const QString& separator, QWidget* parent)
{
    std::vector<QStringList> rows;
    // One index runs through kCheckedFigures and the values of both columns, so all three must
    // share an order. FigureNoteLines relies on the same for the gaps.
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const TFigureLabel& label = LabelOf(kCheckedFigures[i]);
        QString caption = QString::fromLatin1(label.name.data(), static_cast<qsizetype>(label.name.size()));
        // A figure without a unit keeps its bare name, with no empty brackets.
        if (!label.unit.empty())
            caption += QStringLiteral(" [%1]").arg(
                QString::fromUtf8(label.unit.data(), static_cast<qsizetype>(label.unit.size())));
        rows.push_back(
            {caption, FigureText(check.data.values[i], separator), FigureText(check.fit.values[i], separator)});
    }
    return TextTable("Figures", {QStringLiteral(""), QStringLiteral("データ"), QStringLiteral("フィット")}, rows,
                     parent);
}

// Why figures are missing, one a line, each a sentence; none when all are there.
QStringList FigureNoteLines(const TFitCheck& check)
{
    QStringList lines;
    // One sentence stands for all figures of a dark curve, where a reason for each of them in both
    // columns would say the same again and again.
    if (check.darkCurve) {
        lines << fitmessages::DarkCurveCheckText();
    } else {
        // Pointers spare copying the columns. The flag tells MissingFigureText which column it
        // speaks of, and the data's gaps are listed before the fit's.
        for (const auto& [column, data] : {std::pair{&check.data, true}, std::pair{&check.fit, false}}) {
            for (std::size_t i = 0; i < kCheckedFigures.size(); ++i)
                if (const std::optional<TFigureGap> gap = column->gaps[i])
                    lines << fitmessages::MissingFigureText(kCheckedFigures[i], data, *gap);
        }
    }
    for (QString& line : lines) line = QStringLiteral("・") + fitmessages::Sentence(line);
    return lines;
}

} // namespace

std::array<QString, kFittedCount> FittedFieldTexts(const TFitSummary& summary, const QString& decimalSeparator)
{
    std::array<QString, kFittedCount> texts;
    for (const TFitted parameter : kFittedParameters) {
        // The constructor fills Table from these same texts, so what the user sees there is what
        // 入力欄に反映 stands for. Rounding here for looks would change both.
        texts[FittedIndex(parameter)] =
            WithSeparator(RoundTripNumber(ShownValue(EstimateOf(summary, parameter))), decimalSeparator);
    }
    return texts;
}

TOutputFormat ReportFormatOf(const QString& path)
{
    // suffix() is what follows the last dot: "fit.CSV" is csv, "fit.csv.txt" is text, and so is a
    // name without a dot.
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) return TOutputFormat::Csv;
    if (suffix.compare(QStringLiteral("json"), Qt::CaseInsensitive) == 0) return TOutputFormat::Json;
    return TOutputFormat::Text;
}

// The summary and check are copied because the dialog is not modal and may outlive the caller's
// objects; Report needs them for as long as a button can be pressed.
TFitResultDialog::TFitResultDialog(const TFitSummary& summary, const TFitCheck& check, const TFitNotes& notes,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      summary_(summary), check_(check), saveFolder_(notes.saveFolder)
{
    setObjectName(QStringLiteral("FitResultDialog"));
    setWindowTitle(QStringLiteral("フィットの結果"));
    // Closing frees the dialog, so it has to be created with new, and a pointer kept elsewhere
    // dangles unless it is guarded as in ChooseReportFile.
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before any child is made. The tables measure their cells once, in the font they inherit,
    // and would keep the wrong fixed size if it changed afterwards.
    setFont(designfonts::Font(designfonts::kGothic, 12));
    const QString& separator = notes.decimalSeparator;

    // All four texts go in with one arg call, so a file name that contains "%2" is shown as it is.
    QString given = QStringLiteral("測定データ: %1 (%2 点)、S = %3 cm^2、T = %4 K")
                        .arg(notes.source, QString::number(summary.pointCount),
                             WithSeparator(ShortestNumber(summary.parameters.S), separator),
                             WithSeparator(ShortestNumber(summary.parameters.T), separator));
    // The number of cells is put into this piece before it is joined, so the file name already in
    // `given` is not searched for markers.
    if (summary.cells > 1) given += QStringLiteral("、直列 %1 セル (値はセル 1 個あたり)").arg(summary.cells);
    auto* source = new QLabel(given, this);
    source->setObjectName(QStringLiteral("Source"));
    // Without this, Qt guesses the format, and a file name with something like a tag in it could
    // be drawn as rich text.
    source->setTextFormat(Qt::PlainText);

    Table = ParameterTable(summary, FittedFieldTexts(summary, separator), separator, this);

    Residuals = new QLabel(QStringLiteral("点の数: %1\nRMS 残差: %2 A\n最大残差: %3 A")
                               .arg(QString::number(summary.pointCount),
                                    WithSeparator(ShortText(summary.rmsResidual), separator),
                                    WithSeparator(ShortText(summary.maxResidual), separator)),
                           this);
    Residuals->setObjectName(QStringLiteral("Residuals"));
    Residuals->setTextFormat(Qt::PlainText);

    Figures = FigureTable(check, separator, this);
    const QStringList figureNotes = FigureNoteLines(check);
    FigureNotes = new QLabel(figureNotes.join(u'\n'), this);
    FigureNotes->setObjectName(QStringLiteral("FigureNotes"));
    FigureNotes->setTextFormat(Qt::PlainText);
    FigureNotes->setWordWrap(true);
    // An empty label would still take up its share of the box beside the table.
    FigureNotes->setVisible(!figureNotes.isEmpty());
    auto* figuresBox = new QGroupBox(QStringLiteral("データとフィットの比較"), this);
    auto* figuresLayout = new QHBoxLayout(figuresBox);
    figuresLayout->addWidget(Figures, 0, Qt::AlignTop);
    figuresLayout->addWidget(FigureNotes, 1, Qt::AlignTop);

    auto* diagnosticsBox = new QGroupBox(QStringLiteral("診断"), this);
    const QStringList lines = DiagnosticLines(summary, notes);
    Diagnostics = new QLabel(lines.isEmpty() ? QStringLiteral("特にありません。") : lines.join(u'\n'), diagnosticsBox);
    Diagnostics->setObjectName(QStringLiteral("Diagnostics"));
    Diagnostics->setTextFormat(Qt::PlainText);
    Diagnostics->setWordWrap(true);
    // A label that wraps needs a width to wrap at. It is the wider of kTextWidth and the table,
    // less 24: a table of 520 gives 496, one of 400 gives 436. Table therefore has to exist by
    // now.
    Diagnostics->setMinimumWidth(std::max(kTextWidth, Table->width()) - 24);
    (new QVBoxLayout(diagnosticsBox))->addWidget(Diagnostics);

    auto* buttons = new QDialogButtonBox(this);
    // The action and apply roles leave the dialog open, so the user can copy, save and apply in
    // turn. Only the reject role sets off the box's rejected signal, connected below.
    CopyButton = buttons->addButton(QStringLiteral("コピー"), QDialogButtonBox::ActionRole);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SaveButton = buttons->addButton(QStringLiteral("保存..."), QDialogButtonBox::ActionRole);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    ApplyButton = buttons->addButton(QStringLiteral("入力欄に反映"), QDialogButtonBox::ApplyRole);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    CloseButton = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    // The keyboard starts on 閉じる, not in the table's first cell.
    CloseButton->setFocus();
    connect(ApplyButton, &QPushButton::clicked, this, &TFitResultDialog::ApplyRequested);
    connect(CopyButton, &QPushButton::clicked, this, &TFitResultDialog::CopyReport);
    connect(SaveButton, &QPushButton::clicked, this, &TFitResultDialog::ChooseReportFile);
    // reject() ends the dialog as closing it does, and WA_DeleteOnClose then deletes it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(Table);
    layout->addWidget(Residuals);
    layout->addWidget(figuresBox);
    layout->addWidget(diagnosticsBox);
    layout->addWidget(buttons);
    // Keeps the dialog at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string TFitResultDialog::Report(TOutputFormat format) const { return FormatFitReport(summary_, check_, format); }

void TFitResultDialog::CopyReport()
{
    // The clipboard gets the text format, whatever format was last saved.
    QGuiApplication::clipboard()->setText(QString::fromStdString(Report(TOutputFormat::Text)));
}

bool TFitResultDialog::SaveReport(const QString& path)
{
    const std::string report = Report(ReportFormatOf(path));
    // On failure the function ends before the signal, so ReportSaved stands only for a report that
    // was written.
    if (!SaveFileOrWarn(path, QByteArray::fromStdString(report))) return false;
    emit ReportSaved(path);
    return true;
}

void TFitResultDialog::ChooseReportFile()
{
    // Kept in variables because the filter chosen is compared with these same strings below, where
    // it decides the extension.
    const QString text = QStringLiteral("テキスト (*.txt)"), csv = QStringLiteral("CSV (*.csv)"),
                  json = QStringLiteral("JSON (*.json)");
    // A fit that ends while the file dialog is open closes this dialog, and
    // deletes it with its children: the file dialog is asked on the heap
    // and neither is touched once gone.
    const QPointer<TFitResultDialog> self(this);
    const QPointer<QFileDialog> files = new QFileDialog(
        this, QStringLiteral("フィットの結果を保存"), QDir(saveFolder_).filePath(QStringLiteral("fit.txt")),
        text + QStringLiteral(";;") + csv + QStringLiteral(";;") + json);
    files->setAcceptMode(QFileDialog::AcceptSave);
    files->selectNameFilter(text);
    const int answer = files->exec();
    // exec() runs its own event loop, in which this dialog may have been deleted. Leaving here
    // comes before any use of a member, since saveFolder_ would be gone with it.
    if (!self || !files) return;
    const QStringList chosen = files->selectedFiles();
    const QString filter = files->selectedNameFilter();
    // The answers are read out first. Left to its parent, the file dialog would stay until this
    // one closes, and each save would add another.
    delete files.data();
    if (answer != QDialog::Accepted || chosen.isEmpty() || chosen.front().isEmpty()) return;
    QString path = chosen.front();
    // The filter only supplies a missing extension: "fit" under the CSV filter becomes "fit.csv".
    // A typed "fit.json" keeps its name whatever the filter, and is written as JSON because
    // SaveReport goes by the name.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += filter == csv    ? QStringLiteral(".csv")
                : filter == json ? QStringLiteral(".json")
                                 : QStringLiteral(".txt");
    }
    // The folder moves only after a successful save, so after a failed one the next attempt starts
    // where this one did.
    if (SaveReport(path)) saveFolder_ = QFileInfo(path).absolutePath();
}
