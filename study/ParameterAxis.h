#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A text the study refuses: a list or range of the wrong shape, or a study
// of too many cells. `reason` is one line of English without newline.
struct TStudyRefusal {
    std::string reason;
};

// The most cells a study may have, and so the most values of one axis: a
// longer list is refused before its values are stored.
inline constexpr std::size_t kMostStudyCells = 10'000'000;

// The refusal of a study, or of one axis, beyond kMostStudyCells.
TStudyRefusal TooManyCellsRefusal();

// The values one parameter option takes in a study, read from its text:
//   "0.5"               one value, the window's text of a field;
//   "0,5,10,20"         a list, in the order typed;
//   "0:50:11"           start:stop:count, count values evenly spaced from
//                       start to stop, both included;
//   "1e2:1e6:9log"      the same, evenly spaced in the logarithm; both ends
//                       non-zero and of one sign.
// Numbers are read with ParseNumber and "." as the decimal separator. Values
// are computed when asked for, so a long range takes no memory. A list or a
// range of more than kMostStudyCells values is refused.
class TParameterAxis {
public:
    enum class TKind { Single, List, Linear, Logarithmic };

    // Throws what ParseNumber throws for a number of the text: EConvertError
    // naming the whole text as typed, or EFloatingPointFault for a magnitude
    // beyond the double range. A range whose shape is refused is a refusal.
    static std::variant<TParameterAxis, TStudyRefusal> Read(std::string_view text);

    TKind Kind() const { return kind_; }
    std::size_t Count() const { return count_; }
    // index 0 … Count() − 1. The ends of a range are exactly the typed values.
    double Value(std::size_t index) const;

private:
    TParameterAxis(TKind kind, std::vector<double> list, double first, double last, std::size_t count);

    TKind kind_;
    std::vector<double> list_; // Single and List
    double first_;             // ranges
    double last_;
    std::size_t count_;
};
