#pragma once

#include <QString>

#include "fit/DatasheetDiagnostics.h"

// The window's Japanese texts of what the datasheet solver says: every
// refusal (fit/DatasheetDiagnostics.h), what ends the interval of n and the
// names of the four conditions. Written from the diagnostic's data in the
// tone of the window's other boxes, without a final "。" (the place that
// shows a text adds it); numbers with `decimalSeparator`, the locale's.
namespace datasheetmessages {

// Every kind has its text; empty only for a value outside the enumeration.
QString RefusalText(const TDatasheetRefusal& refusal, const QString& decimalSeparator);

// What happens at the upper end of n: "Rs が 0 になります", ….
QString IdealityEndText(TIdealityEnd end);

// "Isc", "Voc", "Imp", "Vmp での dP/dV".
QString ConditionName(TDatasheetCondition condition);

// The datum as the dialog labels it: "Isc", "βVoc", "直列セル数" ….
QString DatumName(TDatasheetDatum datum);

// The full message of a datasheet without a cell: what could not be done,
// then why, each sentence ended.
QString CannotSolveText(const TDatasheetRefusal& refusal, const QString& decimalSeparator);

} // namespace datasheetmessages
