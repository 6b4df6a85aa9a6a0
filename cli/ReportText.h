#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cell/SweepFigures.h"
#include "cell/SweepRecord.h"

// The pieces every report of lumetta-sweep is built from, one sweep or a study.

struct TFigureLabel {
    std::string_view name;
    std::string_view unit;      // the window's unit label, % for its ㌫; "" for none
    std::string_view asciiUnit; // for the machine formats: "ohm" for Ω
};

// In TFigure order.
inline constexpr TFigureLabel kFigureLabels[kFigureCount] = {
    {"Voc", "V", "V"}, {"Isc", "A", "A"},     {"Pmax", "W", "W"},   {"FF", "", ""},
    {"u", "%", "%"},   {"Roc", "Ω", "ohm"}, {"Rsc", "Ω", "ohm"},
};

// "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]": the csv header of
// the figures.
std::string CsvFiguresHeader();

// The window's text of a figure (FormatResult with "."), or "" when the sweep
// did not report it.
std::string FigureText(const TSweepRecord& record, std::size_t figureIndex);

// The seven figure texts joined by ",", "" for each one not reported.
std::string CsvFigures(const TSweepRecord& record);

// The reported figures as JSON members, "\"Voc\": \"0.66\", \"Isc\": …", without
// braces; unreported figures are left out.
std::string JsonFigures(const TSweepRecord& record);

// 17 significant digits as printf's "%.17g" writes them, whatever the locale:
// reads back to the same double. Up to 24 characters.
std::string RoundTripNumber(double value);

// {"V": …, "I": …} with 17 significant digits.
std::string JsonPoint(const TSweepRecord::TPoint& point);

// The shortest text that reads back to the same double ("0.1", "1e-13").
std::string ShortestNumber(double value);

// `text` followed by spaces up to `width` columns, and at least `minimumGap`.
// Columns are counted as code points of the UTF-8 text.
std::string PaddedTo(std::string text, std::size_t width, std::size_t minimumGap);

// A JSON string literal: quotes, backslashes and control characters escaped,
// other UTF-8 bytes as they are.
std::string JsonString(std::string_view text);

// The text between single quotes, as messages name what was typed.
std::string QuotedText(std::string_view text);

// A csv field as RFC 4180 writes one that may hold commas, quotes or line
// ends: in double quotes, each quote doubled.
std::string CsvQuoted(std::string_view text);
