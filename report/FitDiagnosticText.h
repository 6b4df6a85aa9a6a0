#pragma once

#include <string>

#include "cell/CellRun.h"
#include "fit/FitDiagnostics.h"

// The English texts of the fit's diagnostics, as lumetta-fit prints them on
// standard error and its reports list its warnings: one line each, without
// a final period. Input quoted in them is made printable and cut short
// (PrintableQuoted).

std::string FitWarningText(const TFitWarning& warning);

std::string FitRefusalText(const TFitRefusal& refusal);

// Why the check has no figures of the fitted cell: the window refuses it,
// or its sweep stopped (the window's own message follows).
std::string SweepFailureText(const TCellFailure& failure);
