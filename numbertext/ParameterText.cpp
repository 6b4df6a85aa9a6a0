/*
 * Swaps the decimal separator in the built-in default texts and turns typed texts into cell
 * parameters through ParseNumber.
 */
#include "numbertext/ParameterText.h"

#include "numbertext/NumberText.h"

std::string DefaultParameterText(std::size_t field, std::string_view decimalSeparator)
{
    std::string text;
    for (const char c : kDefaultParameterTexts.at(field)) {
        if (c == '.')
            text += decimalSeparator;
        else
            text += c;
    }
    return text;
}

TParameterTexts DefaultParameterTexts()
{
    TParameterTexts texts;
    for (std::size_t i = 0; i < kParameterCount; ++i) texts[i] = std::string(kDefaultParameterTexts[i]);
    return texts;
}

TCellParameters ParseParameterTexts(const TParameterTexts& texts, std::string_view decimalSeparator)
{
    // The cell is built only once every text has been converted, so a throw from ParseNumber
    // leaves no half-filled cell behind.
    TParameterValues values{};
    for (std::size_t i = 0; i < kParameterCount; ++i) values[i] = ParseNumber(texts[i], decimalSeparator);
    return CellOfValues(values);
}
