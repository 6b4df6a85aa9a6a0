#include "ui/measured/FitResultDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "numbertext/ReportNumber.h"
#include "ui/desktop/DesignFonts.h"
#include "ui/desktop/LocaleNumber.h"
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
    if (e.fixed || !e.determined) return QStringLiteral("—");
    return WithSeparator(ShortText(e.stderr), separator);
}

QString IntervalText(const TEstimate& e, const QString& separator)
{
    if (e.fixed) return QStringLiteral("暗状態のため 0 に固定");
    const double half = (e.high - e.low) / 2;
    const QString low = WithSeparator(IntervalEndText(e.low, e.value, half), separator);
    if (std::isinf(e.high)) return low + QStringLiteral(" ～ ∞ (決まりません)");
    const QString range =
        low + QStringLiteral(" ～ ") + WithSeparator(IntervalEndText(e.high, e.value, half), separator);
    return e.determined ? range : range + QStringLiteral(" (決まりません)");
}

QStringList DiagnosticLines(const TFitSummary& summary, const TFitNotes& notes)
{
    QStringList lines;
    if (notes.flipped) lines << fitmessages::SignFlipText();
    if (!summary.reading.densityUnit.empty())
        lines << fitmessages::DensityText(summary.reading.densityUnit, summary.reading.area, notes.decimalSeparator);
    if (summary.repeatedVoltages > 0) lines << fitmessages::RepeatedVoltagesText(summary.repeatedVoltages);
    for (const TFitWarning& warning : summary.warnings)
        lines << fitmessages::WarningText(warning, notes.decimalSeparator);
    for (QString& line : lines) line = QStringLiteral("・") + fitmessages::Sentence(line);
    return lines;
}

QTableWidget* ParameterTable(const TFitSummary& summary, const std::array<QString, kFittedCount>& values,
                             const QString& separator, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(kFittedCount), 4, parent);
    table->setObjectName(QStringLiteral("Table"));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("パラメータ"), QStringLiteral("値"), QStringLiteral("標準誤差"), QStringLiteral("95 % 区間")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const TFitted parameter : kFittedParameters) {
        const int row = static_cast<int>(FittedIndex(parameter));
        const TEstimate& e = EstimateOf(summary, parameter);
        const QString cells[] = {kCaptions[FittedIndex(parameter)], values[FittedIndex(parameter)],
                                 ErrorText(e, separator), IntervalText(e, separator)};
        for (int column = 0; column < 4; ++column) table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // Exactly as large as its cells: nothing to scroll.
    const int frame = 2 * table->frameWidth();
    table->setFixedSize(table->horizontalHeader()->length() + frame,
                        table->horizontalHeader()->height() + table->verticalHeader()->length() + frame);
    return table;
}

} // namespace

std::array<QString, kFittedCount> FittedFieldTexts(const TFitSummary& summary, const QString& decimalSeparator)
{
    std::array<QString, kFittedCount> texts;
    for (const TFitted parameter : kFittedParameters) {
        texts[FittedIndex(parameter)] =
            WithSeparator(RoundTripNumber(ShownValue(EstimateOf(summary, parameter))), decimalSeparator);
    }
    return texts;
}

TFitResultDialog::TFitResultDialog(const TFitSummary& summary, const TFitNotes& notes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FitResultDialog"));
    setWindowTitle(QStringLiteral("フィットの結果"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(designfonts::Font(designfonts::kGothic, 12));
    const QString& separator = notes.decimalSeparator;

    auto* source = new QLabel(QStringLiteral("測定データ: %1 (%2 点)、S = %3 cm^2、T = %4 K")
                                  .arg(notes.source, QString::number(summary.pointCount),
                                       WithSeparator(ShortestNumber(summary.parameters.S), separator),
                                       WithSeparator(ShortestNumber(summary.parameters.T), separator)),
                              this);
    source->setObjectName(QStringLiteral("Source"));
    source->setTextFormat(Qt::PlainText);

    Table = ParameterTable(summary, FittedFieldTexts(summary, separator), separator, this);

    Residuals = new QLabel(QStringLiteral("点の数: %1\nRMS 残差: %2 A\n最大残差: %3 A")
                               .arg(QString::number(summary.pointCount),
                                    WithSeparator(ShortText(summary.rmsResidual), separator),
                                    WithSeparator(ShortText(summary.maxResidual), separator)),
                           this);
    Residuals->setObjectName(QStringLiteral("Residuals"));
    Residuals->setTextFormat(Qt::PlainText);

    auto* diagnosticsBox = new QGroupBox(QStringLiteral("診断"), this);
    const QStringList lines = DiagnosticLines(summary, notes);
    Diagnostics = new QLabel(lines.isEmpty() ? QStringLiteral("特にありません。") : lines.join(u'\n'), diagnosticsBox);
    Diagnostics->setObjectName(QStringLiteral("Diagnostics"));
    Diagnostics->setTextFormat(Qt::PlainText);
    Diagnostics->setWordWrap(true);
    Diagnostics->setMinimumWidth(std::max(kTextWidth, Table->width()) - 24);
    (new QVBoxLayout(diagnosticsBox))->addWidget(Diagnostics);

    auto* buttons = new QDialogButtonBox(this);
    ApplyButton = buttons->addButton(QStringLiteral("入力欄に反映"), QDialogButtonBox::ApplyRole);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    CloseButton = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    // The keyboard starts on 閉じる, not in the table's first cell.
    CloseButton->setFocus();
    connect(ApplyButton, &QPushButton::clicked, this, &TFitResultDialog::ApplyRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source);
    layout->addWidget(Table);
    layout->addWidget(Residuals);
    layout->addWidget(diagnosticsBox);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
