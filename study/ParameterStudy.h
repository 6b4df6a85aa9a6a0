#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "cell/CellParameters.h"
#include "cell/ParameterFields.h"
#include "numbertext/ParameterText.h"
#include "study/ParameterAxis.h"

// The cartesian product of the seven parameters' values. Cells are numbered
// like nested loops in field order, S outermost and T innermost: T varies
// fastest, then n, Rsh, Rs, Jph, Jo, and S slowest, whatever the order of the
// options on the command line.
class TParameterStudy {
public:
    // The most cells a study may have.
    static constexpr std::size_t kMaxCells = kMostStudyCells;

    // Reads the seven texts in field order; the first failure ends the
    // reading, a number with ParseNumber's exception, a refused range or a
    // product beyond kMaxCells as a refusal.
    static std::variant<TParameterStudy, TStudyRefusal> Read(const TParameterTexts& texts);

    // True when some text is a list or a range, even of one value: the output
    // is then a table of cells rather than one sweep's report.
    bool IsStudy() const;
    std::size_t CellCount() const { return cellCount_; }
    // Parameter `field` in field order, 0 … kParameterCount − 1.
    const TParameterAxis& Axis(std::size_t field) const { return axes_.at(field); }
    // index 0 … CellCount() − 1, in the order above.
    TCellParameters Cell(std::size_t index) const;

private:
    TParameterStudy(std::array<TParameterAxis, kParameterCount> axes, std::size_t cellCount);

    std::array<TParameterAxis, kParameterCount> axes_;
    std::size_t cellCount_;
};
