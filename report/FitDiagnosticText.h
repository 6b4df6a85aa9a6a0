#pragma once

#include <string>

#include "fit/FitDiagnostics.h"
#include "fit/FitSummary.h"

// The English texts of the fit's diagnostics, as lumetta-fit prints them on
// standard error and its reports list its warnings: one line each, without
// a final period. Input quoted in them is made printable and cut short
// (PrintableQuoted).

std::string FitWarningText(const TFitWarning& warning);

std::string FitRefusalText(const TFitRefusal& refusal);

// Why a figure of the check is missing, as a note beside it.
std::string FigureGapText(TFigureGap gap);
