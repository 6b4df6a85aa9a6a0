#pragma once

#include <string>

#include "report/FitSummary.h"
#include "report/OutputFormat.h"

// The whole output of a successful fit in one of three formats, LF line
// ends. Parameter values have 17 significant digits in csv and json and
// their shortest exact text in text, so that either, typed into the window,
// gives the fitted cell; figures are the window's texts (FormatResult).
//
// text: the seven fields as "Jo   = 1e-13 [A/cm^2]", each fitted one followed
//       by its standard error and 95 % interval (or its bound when the data do
//       not determine it: the line then holds the bound, which the window
//       takes), then the points used and the residuals, then the check table
//       of Voc, Isc, Pmax and FF from the data and from the window's sweep of
//       the fitted cell; "-" where a figure cannot be had.
// csv:  "parameter,unit,value,stderr,ci95 low,ci95 high,determined" and a line
//       for each of S, Jo, Jph, Rs, Rsh, n, T; a blank line,
//       "points,rms residual [A],max residual [A]" and its line; a blank line,
//       "figure,unit,data,fit" and a line for each checked figure.
// json: {"parameters": {"Jo": {"value", "stderr", "ci95": [low, high]}, ...},
//       "given": {"S", "T"}, "units", "points", "residuals": {"rms", "max"},
//       "check": {"data": {...}, "fit": {...}}, "warnings": [...]}.
// A parameter the data do not determine has "determined": false (csv "no")
// and "bound": "lower" or "upper"; its "value" is that bound, its "stderr"
// is null and the open end of "ci95" is null (csv: empty).
std::string FormatFitReport(const TFitSummary& result, const TFitCheck& check, TOutputFormat format);
