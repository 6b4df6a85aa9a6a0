#pragma once

#include <string>

#include "fit/FitSummary.h"
#include "report/OutputFormat.h"

// The whole output of a successful fit in one of three formats, LF line
// ends. Parameter values have 17 significant digits in csv and json and
// their shortest exact text in text, so that either, typed into the window,
// gives the fitted cell; figures are the window's texts (FormatResult).
//
// text: the seven fields as "Jo   = 1e-13 [A/cm^2]", each fitted one followed
//       by its standard error and 95 % interval (or its bound when the data do
//       not determine it: the line then holds the bound, which the window
//       takes); for a module, its cells and its Rs and Rsh the same way; then
//       the points used, the voltages with more than one point (when there
//       are any), a line when the currents were negated by the sign rule and
//       one when they were a density times S, and the residuals; then the
//       check table of Voc, Isc, Pmax and FF from the data and from the fitted
//       cell's exact curve, "-" where a figure cannot be had, a note
//       "(data Voc: why)" for each such figure (one line instead for a dark
//       curve) and, for a module, a line that both columns are the module's.
// csv:  "parameter,unit,value,stderr,ci95 low,ci95 high,determined" and a line
//       for each of S, Jo, Jph, Rs, Rsh, n, T (for a module also "cells",
//       "module Rs" and "module Rsh"); a blank line,
//       "points,rms residual [A],max residual [A],repeated voltages,sign
//       rule,currents negated,density unit" and its line (auto, load or
//       source; yes or no; the unit or empty); a blank line,
//       "figure,unit,data,fit,data note,fit note" and a line for each checked
//       figure, a note (quoted) where a value is empty.
// json: {"parameters": {"Jo": {"value", "stderr", "ci95": [low, high]}, ...},
//       "given": {"S", "T", "cells"}, "module": {"Rs", "Rsh"} (as the
//       parameters), "units", "points", "repeated voltages",
//       "currents": {"sign rule", "negated", "density unit" (null for
//       currents)},
//       "residuals": {"rms", "max"}, "check": {"data": {...}, "fit": {...},
//       "notes": {"data": {...}, "fit": {...}}}, "warnings": [...]}; a
//       figure that cannot be had is absent from "data" or "fit" and has
//       its note under "notes".
// A parameter the data do not determine has "determined": false (csv "no")
// and "bound": "lower" or "upper"; its "value" is that bound, its "stderr"
// is null and the open end of "ci95" is null (csv: empty). A parameter held
// fixed (Jph of a dark curve) has "fixed": true, a null "stderr" and "ci95"
// [null, null] (csv: "fixed" and empty cells).
std::string FormatFitReport(const TFitSummary& result, const TFitCheck& check, TOutputFormat format);
