#include "study/ParameterAxis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"
#include "numbertext/TextQuoting.h"

namespace {

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) return parts;
        start = end + 1;
    }
}

bool IsBlank(char c) { return c == ' '; }

// A number of a list or range. The blanks ParseNumber allows around a field's
// text are refused inside one, so that " 1,000 " stays one text that is not a
// number rather than becoming the list 1, 0.
double ItemNumber(std::string_view item, std::string_view wholeText)
{
    if (item.empty() || IsBlank(item.front()) || IsBlank(item.back())) throw EConvertError(std::string(wholeText));
    try {
        return ParseNumber(item, ".");
    } catch (const EConvertError&) {
        throw EConvertError(std::string(wholeText));
    }
}

constexpr std::string_view kLogSuffix = "log";

} // namespace

TStudyRefusal TooManyCellsRefusal()
{
    return {"a study may have at most " + std::to_string(kMostStudyCells) + " cells; these options make more"};
}

TParameterAxis::TParameterAxis(TKind kind, std::vector<double> list, double first, double last, std::size_t count)
    : kind_(kind), list_(std::move(list)), first_(first), last_(last), count_(count)
{
}

std::variant<TParameterAxis, TStudyRefusal> TParameterAxis::Read(std::string_view text)
{
    if (text.find(':') == text.npos) {
        if (text.find(',') == text.npos) return TParameterAxis(TKind::Single, {ParseNumber(text, ".")}, 0, 0, 1);
        if (static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) >= kMostStudyCells) {
            return TooManyCellsRefusal();
        }
        std::vector<double> values;
        for (const std::string_view item : Split(text, ',')) values.push_back(ItemNumber(item, text));
        const std::size_t count = values.size();
        return TParameterAxis(TKind::List, std::move(values), 0, 0, count);
    }

    const std::vector<std::string_view> parts = Split(text, ':');
    if (parts.size() != 3) {
        return TStudyRefusal{"range " + PrintableQuoted(text) + " is not start:stop:count or start:stop:countlog"};
    }
    std::string_view countText = parts[2];
    const bool logarithmic = countText.ends_with(kLogSuffix);
    if (logarithmic) countText.remove_suffix(kLogSuffix.size());
    const bool digitsOnly = !countText.empty() && std::all_of(countText.begin(), countText.end(),
                                                              [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly) {
        return TStudyRefusal{"range " + PrintableQuoted(text) + " needs a whole count of values after its second ':'"};
    }
    const double first = ItemNumber(parts[0], text);
    const double last = ItemNumber(parts[1], text);

    std::size_t count = 0;
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (error != std::errc{}) count = static_cast<std::size_t>(-1); // beyond any study's size, refused below
    if (count == 0) return TStudyRefusal{"range " + PrintableQuoted(text) + " has no values (a count of 0)"};
    if (count == 1 && first != last) {
        return TStudyRefusal{"range " + PrintableQuoted(text) + " has one value but two different ends"};
    }
    if (logarithmic) {
        if (first == 0 || last == 0)
            return TStudyRefusal{"logarithmic range " + PrintableQuoted(text) + " has an end at zero"};
        if ((first < 0) != (last < 0)) {
            return TStudyRefusal{"logarithmic range " + PrintableQuoted(text) + " has ends of different signs"};
        }
    }
    // No study could run more: refused here, so that every axis's index is
    // exact as a double (below 2^53) and its count is the one typed.
    if (count > kMostStudyCells) return TooManyCellsRefusal();
    return TParameterAxis(logarithmic ? TKind::Logarithmic : TKind::Linear, {}, first, last, count);
}

double TParameterAxis::Value(std::size_t index) const
{
    if (kind_ == TKind::Single || kind_ == TKind::List) return list_.at(index);
    if (index == 0) return first_;
    if (index + 1 >= count_) return last_;

    // The share of the way, exact in its whole numbers (a count is at most
    // kMostStudyCells) and never smaller for a later index. std::lerp is
    // exact at both ends, cannot overflow between ends of opposite sign, and
    // is monotone in the share: the values never step back, not even between
    // ends a few units in the last place apart. 0:50:11 gives 5, 10, …
    // exactly, and whole decades of a logarithmic range are exact powers of ten.
    const double share = static_cast<double>(index) / static_cast<double>(count_ - 1);
    if (kind_ == TKind::Linear) {
        return std::clamp(std::lerp(first_, last_, share), std::min(first_, last_), std::max(first_, last_));
    }
    const double exponent = std::lerp(std::log10(std::fabs(first_)), std::log10(std::fabs(last_)), share);
    const double magnitude = std::clamp(std::pow(10.0, exponent), std::min(std::fabs(first_), std::fabs(last_)),
                                        std::max(std::fabs(first_), std::fabs(last_)));
    return first_ < 0 ? -magnitude : magnitude;
}
