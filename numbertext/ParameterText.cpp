#include "numbertext/ParameterText.h"

#include "numbertext/NumberText.h"

std::string DefaultParameterText(std::size_t field, std::string_view decimalSeparator)
{
    std::string text;
    for (const char c : kDefaultParameterTexts.at(field)) {
        if (c == '.') text += decimalSeparator;
        else text += c;
    }
    return text;
}

TCellParameters ParseParameterTexts(const std::array<std::string, kParameterCount>& texts,
                                    std::string_view decimalSeparator)
{
    std::array<double, kParameterCount> v{};
    for (std::size_t i = 0; i < kParameterCount; ++i) v[i] = ParseNumber(texts[i], decimalSeparator);
    return TCellParameters{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}
