#pragma once

#include <string>

// Number texts of the fit's reports, "." as the decimal separator, whatever
// the locale. All three read back with ParseNumber, so a value can be typed
// (or pasted) into the window as it is printed.

// The shortest text that reads back to exactly `value` ("1e-13", "0.035").
std::string ShortestText(double value);

// Four significant digits, for uncertainties and bounds ("2.5e-07", "0.6601").
std::string ShortText(double value);

// 17 significant digits, as lumetta-sweep prints points: reads back exactly.
std::string FullText(double value);

// Enough significant digits (four at least) that the two ends of an interval
// of half-width `halfWidth` around `value` print apart.
std::string IntervalEndText(double end, double value, double halfWidth);
