#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cell/SweepFigures.h"
#include "cell/SweepRecord.h"
#include "numbertext/FiguresHeader.h"

// The figure pieces every report of a sweep is built from, one sweep or a
// study: the window's texts with "." (FormatResult), and the figures' csv
// header (CsvFiguresHeader, which the curve reader also knows).

// The window's text of a figure the sweep reported, or "" when it did not.
std::string RecordFigureText(const TSweepRecord& record, TFigure figure);

// The seven figure texts joined by ",", "" for each one not reported.
std::string CsvFigures(const TSweepRecord& record);

// The reported figures as JSON members, "\"Voc\": \"0.66\", \"Isc\": …", without
// braces; unreported figures are left out.
std::string JsonFigures(const TSweepRecord& record);

// Every point as {"V": …, "I": …} with 17 significant digits, joined by
// `separator`; "" without points.
std::string JsonPoints(std::span<const TSweepRecord::TPoint> points, std::string_view separator);
