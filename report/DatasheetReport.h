#pragma once

#include <string>
#include <vector>

#include "fit/Datasheet.h"
#include "report/OutputFormat.h"

// The output for one module's datasheet, in the forms of a curve fit's
// report (report/FitReport.h), LF line ends. Parameters have their shortest
// exact text in text and 17 significant digits in csv and json, so that
// either, typed into the window, gives the cell found; an infinite Rsh is
// "inf" in text and csv and null in json.
//
// text: the seven fields as "Jo   = 1e-13 [A/cm^2]"; for a module, its cells
//       and its Rs and Rsh; the datasheet and its fifth datum; the relative
//       error of each condition on the exact model (and of the temperature
//       coefficients by central differences); the interval of n.
// csv:  "parameter,unit,value" and a line for each of S, Jo, Jph, Rs, Rsh, n,
//       T, cells, module Rs, module Rsh; a blank line, "condition,relative
//       error" and a line for each condition (and coefficient); a blank line,
//       "n low,n high,n high end" and its line.
// json: {"parameters": {"Jo": {"value": …}, …}, "given": {"S", "T",
//       "cells", "Isc", "Voc", "Imp", "Vmp", "fifth datum": {…}},
//       "module": {"Rs": {"value"}, "Rsh": {"value"}}, "units": {…},
//       "reproduction": {"Isc": …, …}, "n interval": {"low", "high",
//       "high end"}}; an infinite value is null, with "infinite": true beside it.
std::string FormatDatasheetReport(const TDatasheet& given, const TDatasheetSolution& solution, TOutputFormat format);

// What a user of the window should know about the cell found, one line each
// without a final period: an n outside the window's 1 to 2, an infinite Rsh,
// which no field takes.
std::vector<std::string> DatasheetWarnings(const TDatasheetSolution& solution);

// The fifth datum's name as a table of datasheets writes it: "beta_Voc", "n"
// or "Rsh".
std::string FifthDatumName(const TFifthDatum& datum);
