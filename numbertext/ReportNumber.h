#pragma once

#include <string>

// Numbers as the reports and files write them: "." as the decimal
// separator whatever the locale, readable back with ParseNumber.

// 17 significant digits as printf's "%.17g" writes them: reads back to the
// same double. Up to 24 characters ("-1.2345678901234567e-308").
std::string RoundTripNumber(double value);

// The shortest text that reads back to the same double ("0.1", "1e-13").
std::string ShortestNumber(double value);

// Four significant digits, for uncertainties and bounds ("2.5e-07", "0.6601").
std::string ShortText(double value);

// Enough significant digits (four at least) that the two ends of an interval
// of half-width `halfWidth` around `value` print apart.
std::string IntervalEndText(double end, double value, double halfWidth);
