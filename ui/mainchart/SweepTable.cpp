#include "ui/mainchart/SweepTable.h"

#include "cell/SweepRecord.h"
#include "report/SweepReport.h"

QString SweepCsv(const TSweepRecord& record)
{
    return QString::fromStdString(FormatSweepReport(record, TOutputFormat::Csv, true));
}

QString SweepTabText(const TSweepRecord& record, const QString& decimalSeparator)
{
    // The csv quotes nothing: its commas only part cells, and its periods are
    // only decimal points (the headers hold neither).
    QString text = SweepCsv(record);
    text.replace(u',', u'\t');
    text.replace(u'.', decimalSeparator);
    return text;
}
