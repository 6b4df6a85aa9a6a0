#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cell/CellParameters.h"

// The seven parameters as the window lays out its input fields: S, Jo, Jph,
// Rs, Rsh, n, T. Every list of parameters in the program is in this order.
inline constexpr std::size_t kParameterCount = 7;

inline constexpr std::array<std::string_view, kParameterCount> kParameterNames = {"S",   "Jo", "Jph", "Rs",
                                                                                  "Rsh", "n",  "T"};

// ASCII units, "" for n: cm^2, A/cm^2, A/cm^2, ohm, ohm, (none), K.
inline constexpr std::array<std::string_view, kParameterCount> kParameterUnits = {"cm^2", "A/cm^2", "A/cm^2", "ohm",
                                                                                  "ohm",  "",       "K"};

// The texts the input fields start with, with "." as the decimal separator:
// S 0.5 cm^2, Jo 1e-13 A/cm^2, Jph 0.01 A/cm^2, Rs 10 Ω, Rsh 50000 Ω, n 1, T 300 K.
inline constexpr std::array<std::string_view, kParameterCount> kDefaultParameterTexts = {"0.5",   "1e-13", "0.01", "10",
                                                                                         "50000", "1",     "300"};

// Positions of the fields that other parts name on their own.
inline constexpr std::size_t kAreaField = 0;        // S
inline constexpr std::size_t kTemperatureField = 6; // T

using TParameterValues = std::array<double, kParameterCount>;

constexpr TParameterValues ParameterValues(const TCellParameters& p)
{
    return {p.S, p.Jo, p.Jph, p.Rs, p.Rsh, p.n, p.T};
}

constexpr TCellParameters CellOfValues(const TParameterValues& v) { return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]}; }
