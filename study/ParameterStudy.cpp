/*
 * Reads the parameter texts into axes and later works out any cell from its number alone, so no
 * list of cells is stored. Read settles the cell count before it constructs a study, and Cell
 * depends on the axes staying in the field order in which Read met the texts.
 */
#include "study/ParameterStudy.h"

#include <optional>
#include <vector>

TParameterStudy::TParameterStudy(std::array<TParameterAxis, kParameterCount> axes, std::size_t cellCount)
    : axes_(std::move(axes)), cellCount_(cellCount)
{
}

std::variant<TParameterStudy, TStudyRefusal> TParameterStudy::Read(const TParameterTexts& texts)
{
    std::vector<TParameterAxis> axes;
    std::size_t cells = 1;
    bool tooMany = false;
    for (const std::string& text : texts) {
        std::variant<TParameterAxis, TStudyRefusal> axis = TParameterAxis::Read(text);
        if (auto* usage = std::get_if<TStudyRefusal>(&axis)) return std::move(*usage);
        const std::size_t count = std::get<TParameterAxis>(axis).Count();
        // With 4,000,000 cells so far and a count of 3, 10,000,000 / 4,000,000 gives 2, so 3 is
        // too many. Reading still goes on, since a later text's own refusal or exception takes
        // precedence.
        if (count > kMaxCells / cells)
            tooMany = true; // cells · count > kMaxCells, without overflow
        else
            cells *= count;
        axes.push_back(std::move(std::get<TParameterAxis>(axis)));
    }
    if (tooMany) return TooManyCellsRefusal();
    return TParameterStudy({axes[0], axes[1], axes[2], axes[3], axes[4], axes[5], axes[6]}, cells);
}

bool TParameterStudy::IsStudy() const
{
    for (const TParameterAxis& axis : axes_) {
        if (axis.Kind() != TParameterAxis::TKind::Single) return true;
    }
    return false;
}

TCellParameters TParameterStudy::Cell(std::size_t index) const
{
    TParameterValues values{};
    // Peels off mixed-radix digits, fastest field first: with 3 values of T and 2 of n, index 4
    // gives T index 4 % 3 = 1, then n index 4 / 3 = 1.
    for (std::size_t k = kParameterCount; k-- > 0;) {
        const std::size_t count = axes_[k].Count();
        values[k] = axes_[k].Value(index % count);
        index /= count;
    }
    return CellOfValues(values);
}
