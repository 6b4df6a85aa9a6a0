#include "fit/CurveText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "fit/TextLines.h"
#include "numbertext/FiguresHeader.h"
#include "numbertext/NumberText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What splits a line into its columns (the rule is ReadCurveText's).
enum class TSplit { Semicolon, Tab, Comma, Blanks };

TSplit SplitOf(std::string_view line)
{
    if (line.find(';') != std::string_view::npos) return TSplit::Semicolon;
    if (line.find('\t') != std::string_view::npos) return TSplit::Tab;
    const std::size_t first = line.find(',');
    if (first == std::string_view::npos) return TSplit::Blanks;
    if (line.find(' ') == std::string_view::npos) return TSplit::Comma;
    for (std::size_t at = first; at != std::string_view::npos; at = line.find(',', at + 1)) {
        if (at == 0 || at + 1 == line.size() || !IsDigit(line[at - 1]) || !IsDigit(line[at + 1])) return TSplit::Comma;
    }
    return TSplit::Blanks; // "0,5 -0,003": decimal commas between blanks
}

// Calls `take` with each field of a line split by `split`: at every
// semicolon or comma, each field trimmed; or at runs of tabs (so that a
// header's names may hold blanks: "I (mA)") or of blanks, empty fields
// skipped.
template <typename TTake>
void ForEachField(std::string_view line, TSplit split, TTake&& take)
{
    if (split == TSplit::Semicolon || split == TSplit::Comma) {
        const char separator = split == TSplit::Semicolon ? ';' : ',';
        for (;;) {
            const std::size_t at = line.find(separator);
            take(Trimmed(line.substr(0, at)));
            if (at == std::string_view::npos) return;
            line.remove_prefix(at + 1);
        }
    }
    const std::string_view gaps = split == TSplit::Tab ? "\t" : " \t";
    std::size_t i = 0;
    while (i < line.size()) {
        i = std::min(line.find_first_not_of(gaps, i), line.size());
        const std::size_t end = std::min(line.find_first_of(gaps, i), line.size());
        const std::string_view field = Trimmed(line.substr(i, end - i));
        if (!field.empty()) take(field);
        i = end;
    }
}

// The first two fields of a line, how many it has and what split them.
struct TFields {
    std::array<std::string_view, 2> first;
    std::size_t count = 0;
    TSplit split = TSplit::Blanks;
};

TFields FieldsOf(std::string_view content)
{
    TFields fields;
    fields.split = SplitOf(content);
    ForEachField(content, fields.split, [&](std::string_view field) {
        if (fields.count < fields.first.size()) fields.first[fields.count] = field;
        ++fields.count;
    });
    return fields;
}

// "nan", "-inf", "Infinity", ... in any case: words that other programs
// write for values that are not finite numbers.
bool NamesNonFinite(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const auto is = [text](std::string_view word) {
        return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                          [](char a, char b) { return (a | 0x20) == b; });
    };
    return is("nan") || is("inf") || is("infinity");
}

// A whole number as a spreadsheet writes one: a sign, digits, an exponent.
// Three or four of them split by commas may be two decimal-comma numbers.
bool IsWholeNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    if (digits == 0) return false;
    text.remove_prefix(digits);
    if (text.empty()) return true;
    if (text.front() != 'e' && text.front() != 'E') return false;
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// ---- Units -------------------------------------------------------------------

enum class TQuantity { Voltage, Current, Density };

// A unit the reader knows: its numbers times 10^exponent are volts, amperes
// or A/cm^2.
struct TUnit {
    TQuantity quantity;
    int exponent;
    std::string name; // as the reports write it
};

struct TPrefix {
    std::string_view symbol;
    std::string_view word;
    std::string_view name;
    int exponent;
};

// u, the micro sign U+00B5 in UTF-8 and in Latin-1, and Greek mu U+03BC all
// stand for micro.
constexpr std::array<TPrefix, 9> kPrefixes = {{
    {"k", "kilo", "k", 3},
    {"", "", "", 0},
    {"m", "milli", "m", -3},
    {"u", "micro", "u", -6},
    {"\xC2\xB5", "", "u", -6},
    {"\xB5", "", "u", -6},
    {"\xCE\xBC", "", "u", -6},
    {"n", "nano", "n", -9},
    {"p", "pico", "p", -12},
}};

// The smallest voltage prefix: a column of nanovolts is no I-V curve.
constexpr int kSmallestVoltageExponent = -6;

// An area a density is per, and its exponent from per cm^2.
struct TAreaUnit {
    std::string_view suffix;
    std::string_view name;
    int exponent;
};

constexpr std::array<TAreaUnit, 10> kAreas = {{
    {"/cm^2", "/cm^2", 0},
    {"/cm2", "/cm^2", 0},
    {"/cm\xC2\xB2", "/cm^2", 0},
    {" cm^-2", "/cm^2", 0},
    {" cm-2", "/cm^2", 0},
    {"/m^2", "/m^2", -4},
    {"/m2", "/m^2", -4},
    {"/m\xC2\xB2", "/m^2", -4},
    {" m^-2", "/m^2", -4},
    {" m-2", "/m^2", -4},
}};

std::string Lowercase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// kV … µV or kA … pA as a symbol ("mA") or a word ("milliamps", "Volt").
std::optional<TUnit> PlainUnit(std::string_view text)
{
    std::optional<TUnit> unit;
    const auto take = [&](const TPrefix& prefix, char base) {
        const TQuantity quantity = base == 'V' ? TQuantity::Voltage : TQuantity::Current;
        if (quantity == TQuantity::Voltage && prefix.exponent < kSmallestVoltageExponent) return;
        unit = TUnit{quantity, prefix.exponent, std::string(prefix.name) + base};
    };
    if (!text.empty() && (text.back() == 'V' || text.back() == 'A')) {
        const std::string_view prefix = text.substr(0, text.size() - 1);
        for (const TPrefix& p : kPrefixes) {
            if (p.symbol == prefix) take(p, text.back());
        }
        if (unit) return unit;
    }
    std::string word = Lowercase(text);
    if (word.ends_with('s')) word.pop_back();
    for (const auto& [base, symbol] : {std::pair<std::string_view, char>{"volt", 'V'}, {"amp", 'A'}, {"ampere", 'A'}}) {
        if (!word.ends_with(base)) continue;
        const std::string_view prefix = std::string_view(word).substr(0, word.size() - base.size());
        for (const TPrefix& p : kPrefixes) {
            if (p.symbol.empty() == p.word.empty() && p.word == prefix) take(p, symbol);
        }
    }
    return unit;
}

std::optional<TUnit> UnitNamed(std::string_view text)
{
    for (const TAreaUnit& area : kAreas) {
        if (!text.ends_with(area.suffix)) continue;
        std::optional<TUnit> current = PlainUnit(Trimmed(text.substr(0, text.size() - area.suffix.size())));
        if (!current || current->quantity != TQuantity::Current) return std::nullopt;
        return TUnit{TQuantity::Density, current->exponent + area.exponent, current->name + std::string(area.name)};
    }
    return PlainUnit(text);
}

// Where a header field names its unit: inside its last brackets, "I (mA)"
// or "I [mA]"; after its first slash, "I / mA" or "J/mA/cm2"; or the whole
// field, "mA", unless it is V or A alone, which may name the column itself.
// Empty for none.
std::string_view UnitOf(std::string_view field)
{
    const std::size_t close = field.find_last_of(")]");
    if (close != std::string_view::npos) {
        const std::size_t open = field.find_last_of(field[close] == ')' ? '(' : '[', close);
        if (open != std::string_view::npos) return Trimmed(field.substr(open + 1, close - open - 1));
    }
    // "mA/cm2" alone is a unit whose slash is its own.
    const std::size_t slash = field.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view after = Trimmed(field.substr(slash + 1));
        if (UnitNamed(after) || !UnitNamed(field)) return after;
    }
    if (field != "V" && field != "A" && UnitNamed(field)) return field;
    return {};
}

// 10^exponent for the units' exponents, -16 … 3, each exact in a double.
double PowerOfTen(int exponent)
{
    double power = 1;
    for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power *= 10;
    return power;
}

// How a column's numbers become volts, amperes or A/cm^2: times or divided
// by an exact power of ten, so that a milliampere reads to the double
// nearest value/1000.
struct TScale {
    double power = 1;
    bool divide = false;

    double Of(double value) const { return power == 1 ? value : divide ? value / power : value * power; }
};

TScale ScaleOf(int exponent) { return {PowerOfTen(exponent), exponent < 0}; }

// The figure header as the window copies a Run's table: tabs for commas.
std::string TabbedFiguresHeader()
{
    std::string header = CsvFiguresHeader();
    std::replace(header.begin(), header.end(), ',', '\t');
    return header;
}

// A field's number, with "," as the decimal mark where `commaMark`.
TNumberRead FieldNumber(std::string_view text, bool commaMark)
{
    // A plain decimal number reads to the same double through
    // std::from_chars as through ReadNumber (both round the same decimal
    // value correctly), at a fraction of the cost; everything else, errors
    // and ranges included, goes to ReadNumber.
    constexpr std::string_view kPlain = "0123456789.eE+-";
    constexpr std::size_t kLongestPlain = 64;
    double value = 0;
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string_view::npos) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return {TNumberStatus::Number, value};
    }
    const std::size_t comma = text.find(',');
    if (!commaMark || comma == std::string_view::npos) return ReadNumber(text, ".");
    // "0,005": read as "0.005", without allocating.
    if (text.size() <= kLongestPlain && text.find(',', comma + 1) == std::string_view::npos &&
        text.find('.') == std::string_view::npos) {
        std::array<char, kLongestPlain> dotted{};
        std::copy(text.begin(), text.end(), dotted.begin());
        dotted[comma] = '.';
        const std::string_view asDot(dotted.data(), text.size());
        if (asDot.find_first_not_of(kPlain) == std::string_view::npos) {
            const auto [end, error] = std::from_chars(asDot.data(), asDot.data() + asDot.size(), value);
            if (error == std::errc() && end == asDot.data() + asDot.size()) return {TNumberStatus::Number, value};
        }
    }
    return ReadNumber(text, ",");
}

// Reads the lines of a curve as its bytes come, keeping no more than one
// unfinished line of them. The first refusal ends the reading: Feed() then
// returns false, and Finish() gives the refusal.
class TCurveReader {
public:
    TCurveReader(const TCurveReadOptions& options, std::string name)
        : options_(options), name_(std::move(name)), lines_({options.lineBytes, options.lineLimit}, TTake{this}),
          sweepFigureHeader_(CsvFiguresHeader()), tabbedFigureHeader_(TabbedFiguresHeader())
    {
    }

    bool Feed(std::string_view bytes) { return lines_.Feed(bytes); }
    void FeedStream(std::istream& in) { lines_.FeedStream(in); }
    void FeedFile(const std::string& path) { lines_.FeedFile(path); }

    TCurveRead Finish() &&
    {
        lines_.Finish();
        if (const std::optional<TTextProblem>& problem = lines_.Problem()) Refuse(TextRefusal(*problem));
        if (refusal_) return TUnexpected{std::move(*refusal_)};
        return TCurve{std::move(points_), std::move(columns_)};
    }

private:
    struct TTake {
        TCurveReader* reader;
        bool operator()(std::string_view text, std::size_t line) const { return reader->Line(text, line); }
    };

    bool Refuse(TFitRefusal refusal)
    {
        if (!refusal_) refusal_ = std::move(refusal);
        return false;
    }

    // The refusal of bytes that are no text, or cannot be had.
    TFitRefusal TextRefusal(const TTextProblem& problem) const
    {
        switch (problem.kind) {
        case TTextProblemKind::CannotOpen:
            return {.kind = TFitRefusalKind::CannotOpen, .text = name_, .error = problem.error};
        case TTextProblemKind::CannotRead:
            return {.kind = TFitRefusalKind::CannotRead, .text = name_, .error = problem.error};
        case TTextProblemKind::IsDirectory: return {.kind = TFitRefusalKind::IsDirectory, .text = name_};
        case TTextProblemKind::NotText:
            return {.kind = TFitRefusalKind::NotText, .line = problem.line, .byte = problem.byte};
        case TTextProblemKind::Utf16: return {.kind = TFitRefusalKind::Utf16, .bigEndian = problem.bigEndian};
        case TTextProblemKind::LineTooLong:
            return {.kind = TFitRefusalKind::LineTooLong, .line = problem.line, .limit = options_.lineBytes};
        case TTextProblemKind::TooManyLines:
            return {.kind = TFitRefusalKind::TooManyLines, .limit = options_.lineLimit};
        }
        return {.kind = TFitRefusalKind::NotText, .line = problem.line, .byte = problem.byte};
    }

    // False once the line is refused.
    bool Line(std::string_view text, std::size_t line)
    {
        line_ = line;
        LineContent(Trimmed(text));
        return !refusal_;
    }

    void LineContent(std::string_view content)
    {
        if (inSweepFigures_) {
            inSweepFigures_ = !content.empty();
            return;
        }
        if (content.empty()) return;
        // The first line of `lumetta-sweep --format csv` (or of the window's
        // tab-separated copy of it): its figures, then a blank line, then the
        // point table.
        if (line_ == 1 && (content == sweepFigureHeader_ || content == tabbedFigureHeader_)) {
            inSweepFigures_ = true;
            return;
        }

        const TFields fields = FieldsOf(content);
        if (headerAllowed_) {
            headerAllowed_ = false;
            if (IsHeader(content, fields.split)) {
                if (fields.count == 2) ReadUnits(fields);
                return;
            }
        }
        if (fields.count != 2) {
            if (AmbiguousComma(content, fields)) {
                Refuse({.kind = TFitRefusalKind::AmbiguousComma, .line = line_, .text = std::string(content)});
            } else {
                Refuse({.kind = TFitRefusalKind::FieldCount, .line = line_, .count = fields.count});
            }
            return;
        }
        // Commas split this line: in a file of decimal commas they may be
        // either; the first such line is kept for the refusal of a decimal
        // comma after it.
        const bool commaMark = fields.split != TSplit::Comma;
        if (!commaMark && (decimalMark_ == ',' || !commaLine_)) {
            TFitRefusal ambiguous{.kind = TFitRefusalKind::AmbiguousComma, .line = line_, .text = std::string(content)};
            if (decimalMark_ == ',') {
                Refuse(std::move(ambiguous));
                return;
            }
            commaLine_ = std::move(ambiguous);
        }
        const std::optional<double> V = Number(fields.first[0], commaMark);
        if (!V) return;
        const std::optional<double> I = Number(fields.first[1], commaMark);
        if (!I) return;
        if (points_.size() == options_.pointLimit) {
            Refuse({.kind = TFitRefusalKind::TooManyPoints, .line = line_, .limit = options_.pointLimit});
            return;
        }
        points_.push_back({voltageScale_.Of(*V), currentScale_.Of(*I)});
    }

    // A line of which no field is a number, nor a word for a value that is
    // not finite.
    static bool IsHeader(std::string_view content, TSplit split)
    {
        bool anyNumber = false;
        ForEachField(content, split, [&](std::string_view field) {
            anyNumber = anyNumber || FieldNumber(field, split != TSplit::Comma).status != TNumberStatus::NotANumber ||
                        NamesNonFinite(field);
        });
        return !anyNumber;
    }

    // Three or four whole numbers between commas: "0,5,0,003" may be two
    // numbers with decimal commas as well as three or four columns.
    static bool AmbiguousComma(std::string_view content, const TFields& fields)
    {
        if (fields.split != TSplit::Comma || fields.count < 3 || fields.count > 4) return false;
        bool whole = true;
        ForEachField(content, fields.split, [&](std::string_view field) { whole = whole && IsWholeNumber(field); });
        return whole;
    }

    void ReadUnits(const TFields& header)
    {
        for (std::size_t column = 0; column < 2; ++column) {
            const std::string_view written = UnitOf(header.first[column]);
            if (written.empty()) continue;
            const std::optional<TUnit> unit = UnitNamed(written);
            const bool fits =
                unit && (column == 0 ? unit->quantity == TQuantity::Voltage : unit->quantity != TQuantity::Voltage);
            if (!fits) {
                Refuse({.kind = TFitRefusalKind::UnknownUnit,
                        .line = line_,
                        .count = column + 1,
                        .text = std::string(written)});
                return;
            }
            if (column == 0) {
                columns_.voltageUnit = unit->name;
                voltageScale_ = ScaleOf(unit->exponent);
            } else {
                columns_.currentUnit = unit->name;
                columns_.density = unit->quantity == TQuantity::Density;
                currentScale_ = ScaleOf(unit->exponent);
            }
        }
    }

    // The field's finite number, or nothing after refusing it. Notes the
    // file's decimal mark from the first number that has one.
    std::optional<double> Number(std::string_view text, bool commaMark)
    {
        const TNumberRead read = FieldNumber(text, commaMark);
        if (read.status == TNumberStatus::Number) {
            const char mark = text.find('.') != std::string_view::npos   ? '.'
                              : text.find(',') != std::string_view::npos ? ','
                                                                         : 0;
            if (mark != 0 && decimalMark_ != 0 && mark != decimalMark_) {
                Refuse({.kind = TFitRefusalKind::MixedDecimalMarks, .line = line_, .text = std::string(text)});
                return std::nullopt;
            }
            if (mark == ',' && commaLine_) {
                Refuse(*commaLine_);
                return std::nullopt;
            }
            if (mark != 0) decimalMark_ = mark;
            return read.value;
        }
        TFitRefusalKind kind = TFitRefusalKind::BeyondDoubleRange;
        if (read.status == TNumberStatus::NotANumber)
            kind = NamesNonFinite(text) ? TFitRefusalKind::NotFinite : TFitRefusalKind::NotANumber;
        Refuse({.kind = kind, .line = line_, .text = std::string(text)});
        return std::nullopt;
    }

    const TCurveReadOptions& options_;
    const std::string name_; // the file's, for a refusal to open or read it
    TTextLines<TTake> lines_;
    const std::string sweepFigureHeader_;
    const std::string tabbedFigureHeader_;
    TCurvePoints points_;
    TCurveColumns columns_;
    std::optional<TFitRefusal> refusal_;
    std::optional<TFitRefusal> commaLine_; // the first point line commas split, refused by a decimal comma
    std::size_t line_ = 0;                 // the line being read
    bool headerAllowed_ = true;            // until the first line with content
    bool inSweepFigures_ = false;          // between the sweep's figure header and its blank line
    char decimalMark_ = 0;                 // '.' or ',' once a number has shown one
    TScale voltageScale_;
    TScale currentScale_;
};

} // namespace

TCurveRead ReadCurveText(std::string_view text, const TCurveReadOptions& options)
{
    TCurveReader reader(options, "");
    reader.Feed(text);
    return std::move(reader).Finish();
}

TCurveRead ReadCurveStream(std::istream& in, const TCurveReadOptions& options, const std::string& name)
{
    TCurveReader reader(options, name);
    reader.FeedStream(in);
    return std::move(reader).Finish();
}

TCurveRead ReadCurveFile(const std::string& path, const TCurveReadOptions& options)
{
    TCurveReader reader(options, path);
    reader.FeedFile(path);
    return std::move(reader).Finish();
}
