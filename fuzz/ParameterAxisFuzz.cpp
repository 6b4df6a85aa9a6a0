// Any bytes as the text of one of lumetta-sweep's parameter options (a value,
// a list or a range, study/ParameterAxis.h), to its values or a refusal or a
// number error. Checks:
//   - the count is as typed: 1 for a value, the items of a list, the count
//     after a range's second ':'; no axis has more than kMaxCells values
//     (a longer list or range is refused);
//   - the ends are the typed doubles, bit for bit (ParseNumber of each part),
//     and so is every value of a list;
//   - a linear or logarithmic range is monotone from end to end and stays
//     between its ends (checked at its first and last 64 values and at 64
//     pairs of neighbours spread over it);
//   - nothing beyond the cell cap is ever built: while the text is read, no
//     more than kBytesPerTextByte bytes per byte of the text (and a few for
//     the messages) are allocated in all, whatever count it names;
//   - a refusal's reason is one line of printable text, and a number error
//     names the whole text as typed;
//   - the study of that axis with six single values has the axis's count of
//     cells.
// The input is the text as typed, without the option's name.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cell/FloatingPointFault.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/PrintableText.h"
#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"
#include "numbertext/ParameterText.h"
#include "study/ParameterAxis.h"
#include "study/ParameterStudy.h"

namespace {

// Bytes allocated with operator new since the last Watch(); counted only
// while `counting`.
std::size_t allocated = 0;
bool counting = false;

} // namespace

// Every allocation of the program goes through here, so that the bytes the
// reading allocates are known whatever container or string makes them. All
// forms but the aligned ones are replaced, so that each block is freed by
// the allocator that made it.
namespace {

void* Allocate(std::size_t size) noexcept
{
    if (counting) allocated += size;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* block = Allocate(size)) return block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

using fuzz::Require;

// What reading may allocate in all: a list's values (8 bytes an item, at
// most one item per two bytes of text, twice over while the vector grows),
// its items' views (16 bytes each, the same), copies of the text in an error
// and a message, and a fixed part for the message's words.
constexpr std::size_t kBytesPerTextByte = 64;
constexpr std::size_t kFixedBytes = 1024;

constexpr std::size_t kStudiedField = 3; // Rs, in field order

constexpr std::size_t kEndSamples = 64;
constexpr std::size_t kSpreadSamples = 64;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != text.npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The typed value of a list item or a range end; the axis took it, so it is a number.
double Typed(std::string_view item) { return ParseNumber(item, "."); }

// The count a range's text names, or nothing when it is beyond size_t.
std::optional<std::size_t> TypedCount(std::string_view countText)
{
    if (countText.ends_with("log")) countText.remove_suffix(3);
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    Require(end == countText.data() + countText.size(), "a range's count is all digits");
    if (error == std::errc::result_out_of_range) return std::nullopt;
    return count;
}

// Indices 0 … count − 1 to look at, in increasing order.
std::vector<std::size_t> Samples(std::size_t count)
{
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < std::min(count, kEndSamples); ++i) indices.push_back(i);
    for (std::size_t k = 0; k < kSpreadSamples; ++k) {
        const std::size_t i =
            static_cast<std::size_t>(static_cast<double>(count - 1) * (static_cast<double>(k) / kSpreadSamples));
        indices.push_back(i);
        if (i + 1 < count) indices.push_back(i + 1);
    }
    for (std::size_t i = count - std::min(count, kEndSamples); i < count; ++i) indices.push_back(i);
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void CheckRange(const TParameterAxis& axis, std::string_view text)
{
    const std::vector<std::string_view> parts = Split(text, ':');
    Require(parts.size() == 3, "a range has three parts");
    const std::optional<std::size_t> typed = TypedCount(parts[2]);
    Require(typed && axis.Count() == *typed && *typed <= TParameterStudy::kMaxCells,
            "a range's count is as typed, and within the cell cap");
    Require((axis.Kind() == TParameterAxis::TKind::Logarithmic) == parts[2].ends_with("log"), "log names the kind");
    const double first = Typed(parts[0]);
    const double last = Typed(parts[1]);
    const std::size_t count = axis.Count();
    // A range of one value has equal ends (0 and −0 are equal): its value is the start.
    Require(SameBits(axis.Value(0), first) && (count == 1 ? first == last : SameBits(axis.Value(count - 1), last)),
            "a range's ends are the typed doubles");

    const double low = std::min(first, last), high = std::max(first, last);
    double previous = first;
    for (const std::size_t i : Samples(count)) {
        const double value = axis.Value(i);
        Require(std::isfinite(value) && value >= low && value <= high, "a range's values lie between its ends");
        Require(first <= last ? value >= previous : value <= previous, "a range is monotone");
        previous = value;
    }
}

void CheckAxis(const TParameterAxis& axis, std::string_view text)
{
    switch (axis.Kind()) {
    case TParameterAxis::TKind::Single:
        Require(text.find_first_of(",:") == text.npos, "a single value has no ',' or ':'");
        Require(axis.Count() == 1 && SameBits(axis.Value(0), Typed(text)), "a single value is the typed double");
        return;
    case TParameterAxis::TKind::List: {
        Require(text.find(':') == text.npos, "a list has no ':'");
        const std::vector<std::string_view> items = Split(text, ',');
        Require(items.size() >= 2 && axis.Count() == items.size() && items.size() <= TParameterStudy::kMaxCells,
                "a list's count is its items, within the cell cap");
        for (std::size_t i = 0; i < items.size(); ++i) {
            Require(SameBits(axis.Value(i), Typed(items[i])), "a list's values are the typed doubles");
        }
        return;
    }
    case TParameterAxis::TKind::Linear:
    case TParameterAxis::TKind::Logarithmic: CheckRange(axis, text); return;
    }
}

// The study of this axis on the field Rs, with the window's defaults elsewhere.
void CheckStudy(const TParameterAxis& axis, std::string_view text)
{
    TParameterTexts texts = DefaultParameterTexts();
    texts[kStudiedField] = std::string(text);
    const auto study = TParameterStudy::Read(texts);
    Require(std::holds_alternative<TParameterStudy>(study), "a study of one axis is read");
    Require(std::get<TParameterStudy>(study).CellCount() == axis.Count(), "the study has the axis's count of cells");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    allocated = 0;
    counting = true;
    std::optional<std::variant<TParameterAxis, TStudyRefusal>> read;
    try {
        read = TParameterAxis::Read(text);
    } catch (const EConvertError& e) {
        counting = false;
        Require(e.Text() == text, "a number error names the whole text as typed");
    } catch (const EFloatingPointFault& e) {
        counting = false;
        Require(e.Kind() == TFaultKind::Overflow, "the only fault of reading is overflow");
    }
    counting = false;
    Require(allocated <= kBytesPerTextByte * size + kFixedBytes, "reading allocates in proportion to the text alone");
    if (!read) return 0;
    if (const auto* refusal = std::get_if<TStudyRefusal>(&*read)) {
        Require(!refusal->reason.empty() && fuzz::IsPrintableLine(refusal->reason), "a refusal is one printable line");
        return 0;
    }
    const TParameterAxis& axis = std::get<TParameterAxis>(*read);
    Require(axis.Count() >= 1, "an axis has a value");
    CheckAxis(axis, text);
    CheckStudy(axis, text);
    return 0;
}
