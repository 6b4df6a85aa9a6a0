#include "ui/mainchart/SweepTable.h"

#include "cell/SweepRecord.h"
#include "report/SweepReport.h"
#include "ui/desktop/LocaleNumber.h"

QString SweepCsv(const TSweepRecord& record)
{
    return QString::fromStdString(FormatSweepReport(record, TOutputFormat::Csv, true));
}

QString SweepTabText(const TSweepRecord& record, const QString& decimalSeparator)
{
    // The csv quotes nothing: its commas only part cells, and its periods are
    // only decimal points (the headers hold neither).
    return localenumber::WithSeparator(SweepCsv(record).replace(u',', u'\t'), decimalSeparator);
}
