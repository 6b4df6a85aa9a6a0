#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The unit a temperature coefficient is given in, always explicitly: per
// kelvin of the quantity's unit (V/K, A/K), of its thousandth (mV/K, mA/K),
// or in per cent of the quantity per kelvin (%/K). "/°C" stands for "/K": a
// degree is a kelvin wide. A coefficient without its unit is never guessed:
// confusing %/K with V/K is the field's most common slip.
enum class TCoefficientUnit { PerKelvin, MilliPerKelvin, PercentPerKelvin };

// The unit `text` names exactly, for a coefficient of `quantity` ("V" for
// βVoc, "A" for αIsc); nothing for any other text.
std::optional<TCoefficientUnit> CoefficientUnitNamed(std::string_view text, std::string_view quantity);

// The unit that ends `text` ("-0.34%/K", "-2.2 mV/°C") and how many bytes it
// takes; nothing when no unit ends it.
struct TCoefficientSuffix {
    TCoefficientUnit unit;
    std::size_t length;
};
std::optional<TCoefficientSuffix> CoefficientUnitSuffix(std::string_view text, std::string_view quantity);

// `value` in `unit` as the model takes it, per kelvin of the quantity's unit;
// `of` is the quantity (Voc [V] or Isc [A]) that a %/K value is a share of.
double CoefficientPerKelvin(double value, TCoefficientUnit unit, double of);
