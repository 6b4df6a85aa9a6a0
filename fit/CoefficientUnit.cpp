/*
 * Recognises the unit at the end of a coefficient's text and converts values to per kelvin.
 * CoefficientUnitSuffix does the matching, and CoefficientUnitNamed accepts its result only when
 * the unit is the whole text.
 */
#include "fit/CoefficientUnit.h"

#include <array>
#include <string>

namespace {

// Each unit's name for `quantity`, without "/K": "mV" before "V", so that
// "mV/K" is never read as "m" in V/K.
std::array<std::pair<std::string, TCoefficientUnit>, 3> UnitNames(std::string_view quantity)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "m" + string.
    std::string milli(1, 'm');
    milli.append(quantity);
    return {{{milli, TCoefficientUnit::MilliPerKelvin},
             {std::string(quantity), TCoefficientUnit::PerKelvin},
             {"%", TCoefficientUnit::PercentPerKelvin}}};
}

// The literal is split because a C right after \xB0 would be read as another hex digit.
constexpr std::array<std::string_view, 2> kPerKelvin = {"/K", "/\xC2\xB0"
                                                              "C"};

} // namespace

std::optional<TCoefficientSuffix> CoefficientUnitSuffix(std::string_view text, std::string_view quantity)
{
    // For "-2.2 mV/°C" and quantity "V", "mV" matches with "/°C", giving a length of 6 bytes,
    // since the degree sign takes two.
    for (const auto& [name, unit] : UnitNames(quantity)) {
        for (const std::string_view per : kPerKelvin) {
            const std::size_t length = name.size() + per.size();
            // The size test comes first, as the unsigned subtraction below would wrap for a
            // shorter text.
            if (text.size() >= length && text.ends_with(per) &&
                text.substr(text.size() - length, name.size()) == name) {
                return TCoefficientSuffix{unit, length};
            }
        }
    }
    return std::nullopt;
}

std::optional<TCoefficientUnit> CoefficientUnitNamed(std::string_view text, std::string_view quantity)
{
    const std::optional<TCoefficientSuffix> suffix = CoefficientUnitSuffix(text, quantity);
    if (suffix && suffix->length == text.size()) return suffix->unit;
    return std::nullopt;
}

double CoefficientPerKelvin(double value, TCoefficientUnit unit, double of)
{
    switch (unit) {
    case TCoefficientUnit::PerKelvin: return value;
    case TCoefficientUnit::MilliPerKelvin: return value / 1000;
    // For example, -0.34 %/K of 0.6 V is -0.34 / 100 * 0.6 = -0.00204 V/K.
    case TCoefficientUnit::PercentPerKelvin: return value / 100 * of;
    }
    return value;
}
