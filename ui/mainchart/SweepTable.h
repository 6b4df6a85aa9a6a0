#pragma once

#include <QString>

class TSweepRecord;

// The figures and points of a Run as tables, for files and the clipboard.

// Exactly what `lumetta-sweep --points --format csv` writes for the same
// sweep: figures with "." and points with 17 significant digits.
QString SweepCsv(const TSweepRecord& record);

// The same table with tabs between the cells and `decimalSeparator` in the
// numbers, as a spreadsheet of the user's locale reads it when pasted.
QString SweepTabText(const TSweepRecord& record, const QString& decimalSeparator);
