/*
 * Gives the exact model's figures as single values, csv cells or json members. Everything goes
 * through ExactFigure, which maps an index to a member of TKeyPoints and drops values that are not
 * finite, so all forms agree on what counts as absent.
 */
#include "report/ExactFigureText.h"

#include <cmath>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

std::optional<double> ExactFigure(const TKeyPoints& figures, std::size_t index)
{
    // This order must match kExactFigureLabels, or a figure would appear under another's name.
    static constexpr std::array<std::optional<double> TKeyPoints::*, kExactFigureCount> kMembers = {
        &TKeyPoints::Voc,  &TKeyPoints::Isc, &TKeyPoints::Vmp, &TKeyPoints::Imp,
        &TKeyPoints::Pmax, &TKeyPoints::FF,  &TKeyPoints::u};
    // at() throws std::out_of_range for an index of 7 or more.
    const std::optional<double>& value = figures.*kMembers.at(index);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string ExactFigureText(const TKeyPoints& figures, std::size_t index)
{
    const std::optional<double> value = ExactFigure(figures, index);
    return value ? ShortestNumber(*value) : std::string();
}

std::string ExactCsvFiguresHeader()
{
    std::string header;
    for (const TExactFigureLabel& label : kExactFigureLabels) {
        // Testing for an empty string works as no label's name is empty.
        if (!header.empty()) header += ',';
        header += label.name;
        header += UnitSuffix(label.unit);
    }
    return header;
}

std::string ExactCsvFigures(const TKeyPoints& figures)
{
    std::string texts;
    for (std::size_t i = 0; i < kExactFigureCount; ++i) {
        // The comma depends on the index, not on the text so far: if Voc is absent, the row must
        // still start with "," to keep Isc in the second column.
        if (i > 0) texts += ',';
        texts += ExactFigureText(figures, i);
    }
    return texts;
}

// Finite numbers in the shortest form ("0.66", "1e-13", "1e+09") are JSON numbers.
std::string ExactJsonFigures(const TKeyPoints& figures)
{
    std::string members;
    for (std::size_t i = 0; i < kExactFigureCount; ++i) {
        if (const std::string text = ExactFigureText(figures, i); !text.empty()) {
            // Absent figures are skipped, so the comma depends on whether a member was already
            // written.
            if (!members.empty()) members += ", ";
            members += '"' + std::string(kExactFigureLabels[i].name) + "\": " + text;
        }
    }
    return members;
}
