#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cell/CellParameters.h"

inline constexpr std::size_t kParameterCount = 7;

// The parameters in the order of the window's input fields.
inline constexpr std::array<std::string_view, kParameterCount> kParameterNames = {"S", "Jo", "Jph", "Rs", "Rsh", "n", "T"};

// The texts the input fields start with, in field order, with "." as the
// decimal separator: S 0.5 cm^2, Jo 1e-13 A/cm^2, Jph 0.01 A/cm^2, Rs 10 Ω,
// Rsh 50000 Ω, n 1, T 300 K.
inline constexpr std::array<std::string_view, kParameterCount> kDefaultParameterTexts = {
    "0.5", "1e-13", "0.01", "10", "50000", "1", "300"};

// A default text with the given decimal separator in place of ".".
std::string DefaultParameterText(std::size_t field, std::string_view decimalSeparator);

// Converts seven texts with ParseNumber in field order. The first text that
// fails ends the reading with its exception (EConvertError, or
// EFloatingPointFault for a magnitude beyond the double range), so that the
// later texts are never read. Validation is the caller's.
TCellParameters ParseParameterTexts(const std::array<std::string, kParameterCount>& texts,
                                    std::string_view decimalSeparator);
