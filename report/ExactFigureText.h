#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cell/exact/KeyPoints.h"

// The figures of the exact model (cell/exact/KeyPoints.h) as every report of
// lumetta-sweep --exact writes them, one cell or a study: in this order, each
// in its shortest text that reads back to the same double. A figure the model
// does not give (a dark cell has no Voc) is "" here, and the formats write
// it as they write a figure the window's Run does not report.
inline constexpr std::size_t kExactFigureCount = 7;

struct TExactFigureLabel {
    std::string_view name;
    std::string_view unit; // ASCII; "" for FF
};

inline constexpr std::array<TExactFigureLabel, kExactFigureCount> kExactFigureLabels = {{
    {"Voc", "V"},
    {"Isc", "A"},
    {"Vmp", "V"},
    {"Imp", "A"},
    {"Pmax", "W"},
    {"FF", ""},
    {"u", "%"},
}};

// Figure `index` in the order of kExactFigureLabels; nothing when the model
// gives none or it lies beyond a double.
std::optional<double> ExactFigure(const TKeyPoints& figures, std::size_t index);

// Its shortest round-trip text, or "".
std::string ExactFigureText(const TKeyPoints& figures, std::size_t index);

// "Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%]"
std::string ExactCsvFiguresHeader();

// The seven texts joined by ",", "" for each one absent.
std::string ExactCsvFigures(const TKeyPoints& figures);

// The figures given as JSON members with number values, "\"Voc\": 0.66, …",
// without braces; absent ones left out.
std::string ExactJsonFigures(const TKeyPoints& figures);
