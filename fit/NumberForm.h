#pragma once

#include <string>

// Short number texts of the fit's reports, "." as the decimal separator,
// whatever the locale; they read back with ParseNumber. The exact forms are
// lumetta-sweep's ShortestNumber and RoundTripNumber (cli/ReportText.h).

// Four significant digits, for uncertainties and bounds ("2.5e-07", "0.6601").
std::string ShortText(double value);

// Enough significant digits (four at least) that the two ends of an interval
// of half-width `halfWidth` around `value` print apart.
std::string IntervalEndText(double end, double value, double halfWidth);
