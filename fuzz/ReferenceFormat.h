#pragma once

#include <string>
#include <string_view>

// The result-field text of a value, computed apart from the program's
// formatter for comparison: the C library's exact rounding to 18 significant
// digits (ties to even), then integer arithmetic for the second rounding, a 5
// rounding the magnitude up: to six decimals below 1e18, to 15 significant
// digits in the E form from 1e18 on. "INF", "-INF", "NAN"; zero never signed.
std::string ReferenceFormat(double value, std::string_view separator);
