#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"

// A default text with the given decimal separator in place of ".".
std::string DefaultParameterText(std::size_t field, std::string_view decimalSeparator);

// The seven texts in field order, as typed, for a reader that converts them
// later.
using TParameterTexts = std::array<std::string, kParameterCount>;

// The default texts with ".".
TParameterTexts DefaultParameterTexts();

// Converts seven texts with ParseNumber in field order. The first text that
// fails ends the reading with its exception (EConvertError, or
// EFloatingPointFault for a magnitude beyond the double range), so that the
// later texts are never read. Validation is the caller's.
TCellParameters ParseParameterTexts(const TParameterTexts& texts, std::string_view decimalSeparator);
