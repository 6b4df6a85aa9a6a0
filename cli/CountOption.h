#pragma once

#include <variant>

#include "cli/OptionTokenizer.h"

// The value of an option that takes a count (--jobs, --cells): a whole number
// from 1 to `most` in decimal digits alone, so "+4", " 4", "4.0" and "0x4"
// are refused. Otherwise the usage error that says so, as "option '--jobs'
// needs a whole number from 1 to 256, not 'x'".
std::variant<unsigned, TUsageError> CountOption(const TOption& option, unsigned most);
