#pragma once

#include <QString>
#include <cstddef>
#include <string>

#include "cell/CellRun.h"
#include "cell/SweepFigures.h"
#include "fit/FitDiagnostics.h"
#include "fit/FitSummary.h"

// The window's Japanese texts of what the reader and the fit of a measured
// curve say: every refusal and every warning (fit/FitDiagnostics.h), the
// sign flip and the repeated voltages. Each is written from the diagnostic's
// data, in the tone of the window's other boxes, without a final "。": the
// box or the list that shows it adds one. Numbers are written with
// `decimalSeparator` (the locale's), input quoted in them as printable text
// (PrintableQuoted).
namespace fitmessages {

// Every kind has its text; empty only for a value outside the enumeration.
QString RefusalText(const TFitRefusal& refusal, const QString& decimalSeparator);
QString WarningText(const TFitWarning& warning, const QString& decimalSeparator);

// The curve's current fell as the voltage rose, so it was read with the
// other sign.
QString SignFlipText();
// The file's currents were densities in `unit` ("mA/cm^2"), read as
// currents times the area `S` [cm^2].
QString DensityText(const std::string& unit, double S, const QString& decimalSeparator);
// `voltages` voltages (at least 1) have more than one point.
QString RepeatedVoltagesText(std::size_t voltages);

// Why a figure of the check (Voc, Isc, Pmax or FF) is missing from the data
// column (`data`) or the fitted model's: "データの Voc がないのは、…ためです".
QString MissingFigureText(TFigure figure, bool data, TFigureGap gap);
// A dark curve's check compares nothing.
QString DarkCurveCheckText();

// What the clipboard is called where a file's name would stand.
QString ClipboardSource();

// The warning box's texts, each a full message: what could not be done,
// naming the file (its path as the user knows it, set apart by a blank) or
// ClipboardSource(), and why, each sentence ended.
QString CannotReadText(const QString& source, const TFitRefusal& refusal, const QString& decimalSeparator);
QString CannotFitText(const TFitRefusal& refusal, const QString& decimalSeparator);

// A sentence of the texts above with its "。".
QString Sentence(const QString& text);

} // namespace fitmessages
