/*
 * Turns csv text into datasheets, one row for each line after the header that is not blank. The
 * bytes pass through a line splitter that calls back into the reader. The first line with content
 * fixes which field holds which column and the units of the temperature coefficients, and every
 * later row is read by that map. What stops the whole input is thrown as EDatasheetError, while
 * what is wrong with one row is stored in that row and the reading goes on. The three entry
 * functions differ in where the bytes come from: each builds a reader, feeds it and finishes it.
 */
#include "fit/DatasheetTable.h"

#include <algorithm>

#include "cell/FloatingPointFault.h"
#include "cell/ParameterFields.h"
#include "fit/CoefficientUnit.h"
#include "fit/DatasheetError.h"
#include "fit/TextLines.h"
#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"

namespace {

// Nine digits give at most 999999999, which fits a 32-bit int, so std::stoi in Datasheet() cannot
// overflow. Leading zeros count as digits too.
constexpr std::size_t kCellsDigits = 9; // more digits than this are no count of cells

// Places in kDatasheetColumns.
enum TColumn : std::size_t {
    // The order must be that of kDatasheetColumns, since these values index it as well as at_ and
    // the parsed numbers.
    IscColumn,
    VocColumn,
    ImpColumn,
    VmpColumn,
    CellsColumn,
    BetaColumn,
    AlphaColumn,
    IdealityColumn,
    ShuntColumn,
    TemperatureColumn,
    CellAreaColumn,
    ModuleAreaColumn,
    NameColumn,
};
// Compares the counts only: a column added to one list alone stops the build, two columns swapped
// in one list do not.
static_assert(NameColumn + 1 == kDatasheetColumns.size());

[[noreturn]] void Refuse(TDatasheetRefusal refusal) { throw EDatasheetError(std::move(refusal)); }

// The reader's refusal of bytes that are no text it takes; `name` is the
// file's ("" for standard input).
[[noreturn]] void RefuseText(const TTextProblem& problem, const TDatasheetTableLimits& limits, const std::string& name)
{
    // The kind starts as NotText, so that case below has nothing to change.
    TDatasheetRefusal refusal{.kind = TDatasheetRefusalKind::NotText, .line = problem.line};
    switch (problem.kind) {
    case TTextProblemKind::CannotOpen: refusal.kind = TDatasheetRefusalKind::CannotOpen; break;
    case TTextProblemKind::CannotRead: refusal.kind = TDatasheetRefusalKind::CannotRead; break;
    case TTextProblemKind::IsDirectory: refusal.kind = TDatasheetRefusalKind::IsDirectory; break;
    case TTextProblemKind::NotText: break;
    case TTextProblemKind::Utf16: refusal.kind = TDatasheetRefusalKind::Utf16; break;
    case TTextProblemKind::LineTooLong:
        refusal.kind = TDatasheetRefusalKind::LineTooLong;
        // The limit that was passed, not the length of the line found; TooManyLines likewise
        // carries its limit.
        refusal.count = static_cast<long long>(limits.lineBytes);
        break;
    case TTextProblemKind::TooManyLines:
        refusal.kind = TDatasheetRefusalKind::TooManyLines;
        refusal.count = static_cast<long long>(limits.lines);
        break;
    }
    refusal.text = name;
    refusal.error = problem.error;
    refusal.byte = problem.byte;
    refusal.bigEndian = problem.bigEndian;
    Refuse(std::move(refusal));
}

// The fields of a csv line as RFC 4180 quotes them, blanks around each
// trimmed; nothing when a quote is left open.
std::optional<std::vector<std::string>> Fields(std::string_view line)
{
    // For example, a, "b ""c""" , gives three fields: a, then b "c", then an empty one after the
    // last comma.
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                // Only one line is seen here, so a quoted field cannot run on into the next line.
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') {
                    // A doubled quote inside quotes stands for one quote and does not close the
                    // field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // With no further comma, find gives npos, and min turns that into the end of the line.
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field += Trimmed(line.substr(i, comma - i)); // text after the closing quote, as Excel keeps it
            i = comma;
        } else {
            const std::size_t comma = std::min(line.find(',', i), line.size());
            field = Trimmed(line.substr(i, comma - i));
            i = comma;
        }
        fields.push_back(std::move(field));
        // Tested after the push and before stepping over the comma, so a line ending in a comma
        // yields one more, empty field.
        if (i >= line.size()) return fields;
        ++i; // the comma
    }
}

// The name and the unit in brackets of a header field: "Voc [V]" is Voc in V.
struct THeaderName {
    // Both are views into the header field's string, which must outlive them.
    std::string_view name;
    std::optional<std::string_view> unit;
};

THeaderName HeaderName(std::string_view field)
{
    if (field.ends_with(']')) {
        // The last opening bracket counts. In "Voc [V]" it is at 4 of 7 characters: the name is
        // the first 4, trimmed to "Voc", and the unit the 7 − 4 − 2 = 1 character after it. Empty
        // brackets give an empty unit, which is not the same as none.
        const std::size_t open = field.rfind('[');
        if (open != std::string_view::npos) {
            return {Trimmed(field.substr(0, open)), Trimmed(field.substr(open + 1, field.size() - open - 2))};
        }
    }
    return {field, std::nullopt};
}

// Cut to at most `bytes` bytes, not inside a UTF-8 sequence.
std::string Cut(std::string text, std::size_t bytes)
{
    if (text.size() <= bytes) return text;
    // text[end] is the first byte dropped. While it is a continuation byte the cut would split a
    // character, so it moves back to the lead byte, which is dropped as well: "aé" (61 C3 A9) cut
    // to 2 bytes becomes "a".
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// Reads one input: feed it, then call Finish() once, which moves the rows out. The splitter holds
// a pointer to this object, so a copied or moved reader would have its lines delivered to the old
// one.
class TDatasheetReader {
public:
    TDatasheetReader(const TDatasheetDefaults& defaults, const TDatasheetTableLimits& limits, std::string name)
        : defaults_(defaults), limits_(limits), name_(std::move(name)),
          lines_({limits.lineBytes, limits.lines}, TTake{this})
    {
        // Zero is a valid field index, so without this a column missing from the header would be
        // read from the first field.
        at_.fill(kAbsent);
    }

    // The reading of the bytes, refused by throwing where they hold no text.
    void Feed(std::string_view bytes) { Check(lines_.Feed(bytes)); }
    void FeedStream(std::istream& in) { Check(lines_.FeedStream(in)); }
    void FeedFile(const std::string& path) { Check(lines_.FeedFile(path)); }

    std::vector<TDatasheetRow> Finish()
    {
        Check(lines_.Finish());
        // Blank lines never count as the header, so an input of blank lines alone ends here too. A
        // header without rows is accepted and gives an empty vector.
        if (!headerRead_) Refuse({.kind = TDatasheetRefusalKind::NoHeader});
        return std::move(rows_);
    }

private:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // The rows throw their own refusals: a line taken never ends the reading.
    struct TTake {
        TDatasheetReader* reader;
        bool operator()(std::string_view text, std::size_t line) const
        {
            reader->Line(text, line);
            return true;
        }
    };

    // The rows throw their own refusals, so only the bytes end a reading.
    void Check(bool goesOn) const
    {
        if (!goesOn) RefuseText(*lines_.Problem(), limits_, name_);
    }

    void Line(std::string_view text, std::size_t line)
    {
        // Set before anything else, because the refusals thrown below and the row itself take
        // their line number from it.
        line_ = line;
        // Blank lines are passed over before the header and between rows, and do not count towards
        // limits_.rows.
        if (Trimmed(text).empty()) return;
        if (!headerRead_) {
            Header(text);
            return;
        }
        // Tested before the row is added, so exactly limits_.rows rows are accepted and only a
        // further line with content is refused.
        if (rows_.size() == limits_.rows) {
            Refuse({.kind = TDatasheetRefusalKind::TooManyRows,
                    .count = static_cast<long long>(limits_.rows),
                    .line = line_});
        }
        rows_.push_back(Row(text));
    }

    void Header(std::string_view text)
    {
        headerRead_ = true;
        const std::optional<std::vector<std::string>> fields = Fields(text);
        if (!fields) Refuse({.kind = TDatasheetRefusalKind::UnclosedQuote, .line = line_});
        // Counts unknown columns as well, because each row must have as many fields as the header.
        headerFields_ = fields->size();
        for (std::size_t f = 0; f < fields->size(); ++f) {
            const THeaderName header = HeaderName((*fields)[f]);
            const auto known = std::find_if(kDatasheetColumns.begin(), kDatasheetColumns.end(),
                                            [&](const TKnownDatasheetColumn& c) { return c.name == header.name; });
            // Unknown columns are ignored, whatever their unit and however often they occur.
            if (known == kDatasheetColumns.end()) continue;
            const auto column = static_cast<std::size_t>(known - kDatasheetColumns.begin());
            // Names are compared without their units, so the same column given twice in different
            // units is a repetition.
            if (at_[column] != kAbsent) {
                Refuse(
                    {.kind = TDatasheetRefusalKind::RepeatedColumn, .line = line_, .column = std::string(known->name)});
            }
            // A header without brackets means the column's own unit; a coefficient then keeps the
            // PerKelvin its member starts with.
            if (header.unit && !TakeUnit(column, *header.unit)) {
                Refuse({.kind = TDatasheetRefusalKind::ColumnUnit,
                        .line = line_,
                        .column = std::string(known->name),
                        .text = (*fields)[f]});
            }
            at_[column] = f;
        }
        // Runs once all fields are placed, and reports the first missing column in the order of
        // kDatasheetColumns, not of the header.
        for (std::size_t c = 0; c < kDatasheetColumns.size(); ++c) {
            if (kDatasheetColumns[c].required && at_[c] == kAbsent) {
                Refuse({.kind = TDatasheetRefusalKind::MissingColumn,
                        .line = line_,
                        .column = std::string(kDatasheetColumns[c].name)});
            }
        }
    }

    // Whether `column` is read in `unit`: its own, or for a temperature
    // coefficient any explicit one of its (kept for the rows).
    bool TakeUnit(std::size_t column, std::string_view unit)
    {
        if (column == BetaColumn || column == AlphaColumn) {
            const std::optional<TCoefficientUnit> named = CoefficientUnitNamed(unit, column == BetaColumn ? "V" : "A");
            // The conditional yields the member itself, so the unit is stored in the one that
            // belongs to the column.
            if (named) (column == BetaColumn ? betaUnit_ : alphaUnit_) = *named;
            return named.has_value();
        }
        return unit == kDatasheetColumns[column].unit;
    }

    // A row's refusal, named by its column.
    static TDatasheetRefusal RowRefusal(TDatasheetRefusalKind kind, std::size_t column, std::string text = {})
    {
        // Leaves `line` at 0: the row carries its own line number.
        return {.kind = kind, .column = std::string(kDatasheetColumns[column].name), .text = std::move(text)};
    }

    // The field of `column` in the row, "" where the header has no such column.
    std::string_view Field(const std::vector<std::string>& fields, std::size_t column) const
    {
        // Indexing is valid only once Row() has found as many fields as the header has. The view
        // points into `fields`.
        return at_[column] == kAbsent ? std::string_view() : std::string_view(fields[at_[column]]);
    }

    // The number in `column`, nothing where it is empty; a refusal where it
    // is not a finite number.
    std::variant<std::optional<double>, TDatasheetRefusal> Number(const std::vector<std::string>& fields,
                                                                  std::size_t column) const
    {
        const std::string_view text = Field(fields, column);
        // Empty is not an error here; Datasheet() decides whether the column may be empty.
        if (text.empty()) return std::optional<double>();
        try {
            return std::optional<double>(ParseNumber(text, "."));
        } catch (const EConvertError&) {
            return RowRefusal(TDatasheetRefusalKind::NotANumber, column, std::string(text));
        } catch (const EFloatingPointFault&) {
            return RowRefusal(TDatasheetRefusalKind::NumberBeyondRange, column, std::string(text));
        }
    }

    TDatasheetRow Row(std::string_view text) const
    {
        TDatasheetRow row;
        row.line = line_;
        const std::optional<std::vector<std::string>> fields = Fields(text);
        if (!fields) {
            row.datasheet = TDatasheetRefusal{.kind = TDatasheetRefusalKind::UnclosedQuote};
            return row;
        }
        // Taken before the field count is checked, so that a row refused for its count still has a
        // name to show. The field may therefore not exist, hence the bounds test.
        if (at_[NameColumn] != kAbsent && at_[NameColumn] < fields->size())
            row.name = Cut((*fields)[at_[NameColumn]], kDatasheetNameBytes);
        if (fields->size() != headerFields_) {
            row.datasheet = TDatasheetRefusal{.kind = TDatasheetRefusalKind::FieldCount,
                                              .limit = static_cast<double>(headerFields_),
                                              .count = static_cast<long long>(fields->size())};
            return row;
        }
        // Measures the field itself, since row.name has already been cut to the limit. Without a
        // name column the field is "" and passes.
        if (Field(*fields, NameColumn).size() > kDatasheetNameBytes) {
            row.datasheet = TDatasheetRefusal{.kind = TDatasheetRefusalKind::NameTooLong,
                                              .count = static_cast<long long>(kDatasheetNameBytes)};
            return row;
        }
        row.datasheet = Datasheet(*fields);
        return row;
    }

    std::variant<TDatasheet, TDatasheetRefusal> Datasheet(const std::vector<std::string>& fields) const
    {
        std::array<std::optional<double>, kDatasheetColumns.size()> numbers;
        for (std::size_t c = 0; c < kDatasheetColumns.size(); ++c) {
            // These two are not read as numbers, and their places in `numbers` stay empty.
            if (c == CellsColumn || c == NameColumn) continue;
            // Every other column is parsed, even one the row will not use: an unreadable n refuses
            // the row although both coefficients are given.
            auto number = Number(fields, c);
            if (auto* refusal = std::get_if<TDatasheetRefusal>(&number)) return std::move(*refusal);
            numbers[c] = std::get<std::optional<double>>(number);
            if (kDatasheetColumns[c].required && !numbers[c]) return RowRefusal(TDatasheetRefusalKind::MissingValue, c);
        }
        const std::string_view cellsText = Field(fields, CellsColumn);
        if (cellsText.empty()) return RowRefusal(TDatasheetRefusalKind::MissingValue, CellsColumn);
        // Checked as text, so that "60.0", "+60" and "6e1" are refused rather than taken as 60.
        if (cellsText.size() > kCellsDigits || cellsText.find_first_not_of("0123456789") != std::string_view::npos) {
            return RowRefusal(TDatasheetRefusalKind::CellsNotWhole, CellsColumn, std::string(cellsText));
        }
        TDatasheet d;
        d.Isc = *numbers[IscColumn];
        d.Voc = *numbers[VocColumn];
        d.Imp = *numbers[ImpColumn];
        d.Vmp = *numbers[VmpColumn];
        d.cells = std::stoi(std::string(cellsText));
        d.T = numbers[TemperatureColumn].value_or(defaults_.T);
        // A count of 0 consists of digits and gets this far. It stays in d.cells, and only the
        // division of the module's area uses 1 instead.
        const int shared = std::max(d.cells, 1);
        // Either area in the row sets both defaults aside: a module area given here wins over a
        // default cell area.
        if (numbers[CellAreaColumn] || numbers[ModuleAreaColumn]) {
            d.S = CellAreaOf(numbers[CellAreaColumn], numbers[ModuleAreaColumn], shared);
        } else {
            d.S = CellAreaOf(defaults_.S, defaults_.area, shared);
        }

        const bool beta = numbers[BetaColumn].has_value(), alpha = numbers[AlphaColumn].has_value();
        // Comes before the choice of the fifth datum, so a lone coefficient refuses the row even
        // when n or Rsh is given.
        if (beta != alpha) {
            return RowRefusal(TDatasheetRefusalKind::CoefficientAlone, beta ? BetaColumn : AlphaColumn,
                              std::string(kDatasheetColumns[beta ? AlphaColumn : BetaColumn].name));
        }
        // Where a row gives several, the coefficients come first, then n, then Rsh; the others are
        // dropped without a refusal.
        if (beta) {
            // The conversions take this row's Voc and Isc, so those must be set by now.
            d.datum = TTemperatureCoefficients{CoefficientPerKelvin(*numbers[BetaColumn], betaUnit_, d.Voc),
                                               CoefficientPerKelvin(*numbers[AlphaColumn], alphaUnit_, d.Isc),
                                               defaults_.bandGap, defaults_.bandGapSlope};
        } else if (numbers[IdealityColumn]) {
            d.datum = TIdealityDatum{*numbers[IdealityColumn]};
        } else if (numbers[ShuntColumn]) {
            d.datum = TShuntDatum{*numbers[ShuntColumn]};
        } else {
            return TDatasheetRefusal{.kind = TDatasheetRefusalKind::NoFifthDatum};
        }
        return d;
    }

    // References to the caller's objects, which must outlive the reader.
    const TDatasheetDefaults& defaults_;
    const TDatasheetTableLimits& limits_;
    std::string name_; // the file's, "" for standard input
    std::vector<TDatasheetRow> rows_;
    TTextLines<TTake> lines_;
    std::size_t line_ = 0; // the line being read
    bool headerRead_ = false;
    std::size_t headerFields_ = 0;
    std::array<std::size_t, kDatasheetColumns.size()> at_{}; // each column's field, kAbsent when not in the header
    TCoefficientUnit betaUnit_ = TCoefficientUnit::PerKelvin;
    TCoefficientUnit alphaUnit_ = TCoefficientUnit::PerKelvin;
};

} // namespace

double CellAreaOf(std::optional<double> S, std::optional<double> area, int cells)
{
    // The cell's own area wins over the module's, which is shared among the cells and turned from
    // m² into cm²: 1.5 m² over 60 cells is 1.5 × 10000 / 60 = 250 cm². `cells` must not be 0 when
    // only the module's area is given.
    if (S) return *S;
    if (area) return *area * 1e4 / cells;
    return ParseNumber(kDefaultParameterTexts[kAreaField], ".");
}

std::vector<TDatasheetRow> ReadDatasheetText(std::string_view text, const TDatasheetDefaults& defaults,
                                             const TDatasheetTableLimits& limits)
{
    TDatasheetReader reader(defaults, limits, "");
    reader.Feed(text);
    return reader.Finish();
}

// `name` is used only in refusals of the input; nothing is opened by it.
std::vector<TDatasheetRow> ReadDatasheetStream(std::istream& in, const TDatasheetDefaults& defaults,
                                               const std::string& name, const TDatasheetTableLimits& limits)
{
    TDatasheetReader reader(defaults, limits, name);
    reader.FeedStream(in);
    return reader.Finish();
}

std::vector<TDatasheetRow> ReadDatasheetFile(const std::string& path, const TDatasheetDefaults& defaults,
                                             const TDatasheetTableLimits& limits)
{
    TDatasheetReader reader(defaults, limits, path);
    reader.FeedFile(path);
    return reader.Finish();
}
