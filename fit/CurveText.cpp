#include "fit/CurveText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

#include "cell/FloatingPointFault.h"
#include "fit/FitError.h"
#include "fit/TextLines.h"
#include "numbertext/ConvertError.h"
#include "numbertext/FiguresHeader.h"
#include "numbertext/NumberText.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Calls `take` with each field of a line: split at every `separator`, each
// trimmed, when the line holds one; otherwise at runs of tabs when it holds
// a tab (so that a header's names may hold blanks: "I (mA)"); otherwise at
// runs of blanks and tabs.
template <typename TTake>
void ForEachField(std::string_view line, char separator, TTake&& take)
{
    if (line.find(separator) != std::string_view::npos) {
        for (;;) {
            const std::size_t at = line.find(separator);
            take(Trimmed(line.substr(0, at)));
            if (at == std::string_view::npos) return;
            line.remove_prefix(at + 1);
        }
    }
    const std::string_view gaps = line.find('\t') != std::string_view::npos ? "\t" : " \t";
    std::size_t i = 0;
    while (i < line.size()) {
        i = std::min(line.find_first_not_of(gaps, i), line.size());
        const std::size_t end = std::min(line.find_first_of(gaps, i), line.size());
        const std::string_view field = Trimmed(line.substr(i, end - i));
        if (!field.empty()) take(field);
        i = end;
    }
}

// The first two fields of a line and how many it has.
struct TFields {
    std::array<std::string_view, 2> first;
    std::size_t count = 0;
};

// "nan", "-inf", "Infinity", ... in any case: words that other programs
// write for values that are not finite numbers.
bool NamesNonFinite(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.size() > 8) return false;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

[[noreturn]] void Refuse(TFitRefusal refusal) { throw EFitError(std::move(refusal)); }

// What a unit in a header scales its column's numbers by: they are divided
// by `divisor`. A current density is refused.
struct TColumnUnit {
    double divisor = 1;
    bool density = false;
};

// The unit a header field names: the text inside its last pair of brackets,
// "I (mA)" or "I [mA]", or after its last slash, "I / mA"; "" for none.
std::string_view UnitOf(std::string_view field)
{
    const std::size_t close = field.find_last_of(")]");
    if (close != std::string_view::npos) {
        const std::size_t open = field.find_last_of(field[close] == ')' ? '(' : '[', close);
        if (open != std::string_view::npos) return Trimmed(field.substr(open + 1, close - open - 1));
    }
    const std::size_t slash = field.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : Trimmed(field.substr(slash + 1));
}

TColumnUnit VoltageUnit(std::string_view unit) { return {unit == "mV" ? 1e3 : 1, false}; }

TColumnUnit CurrentUnit(std::string_view unit)
{
    if (unit.find("cm") != std::string_view::npos || unit.find("m2") != std::string_view::npos ||
        unit.find("m^2") != std::string_view::npos) {
        return {1, true};
    }
    if (unit == "mA") return {1e3, false};
    // u, the micro sign U+00B5 in UTF-8 and in Latin-1, and Greek mu U+03BC.
    if (unit == "uA" ||
        unit == "\xC2\xB5"
                "A" ||
        unit == "\xB5"
                "A" ||
        unit == "\xCE\xBC"
                "A")
        return {1e6, false};
    if (unit == "nA") return {1e9, false};
    return {};
}

// The reader's refusal of bytes that are no text it takes; `name` is the
// file's ("" for standard input).
[[noreturn]] void RefuseText(const TTextProblem& problem, const TCurveReadOptions& options, const std::string& name)
{
    switch (problem.kind) {
    case TTextProblemKind::CannotOpen:
        Refuse({.kind = TFitRefusalKind::CannotOpen, .text = name, .error = problem.error});
    case TTextProblemKind::CannotRead:
        Refuse({.kind = TFitRefusalKind::CannotRead, .text = name, .error = problem.error});
    case TTextProblemKind::IsDirectory: Refuse({.kind = TFitRefusalKind::IsDirectory, .text = name});
    case TTextProblemKind::NotText:
        Refuse({.kind = TFitRefusalKind::NotText, .line = problem.line, .byte = problem.byte});
    case TTextProblemKind::Utf16: Refuse({.kind = TFitRefusalKind::Utf16, .bigEndian = problem.bigEndian});
    case TTextProblemKind::LineTooLong:
        Refuse({.kind = TFitRefusalKind::LineTooLong, .line = problem.line, .limit = options.lineBytes});
    case TTextProblemKind::TooManyLines: Refuse({.kind = TFitRefusalKind::TooManyLines, .limit = options.lineLimit});
    }
    Refuse({.kind = TFitRefusalKind::NotText, .line = problem.line, .byte = problem.byte});
}

// The figure header as the window copies a Run's table: tabs for commas.
std::string TabbedFiguresHeader()
{
    std::string header = CsvFiguresHeader();
    std::replace(header.begin(), header.end(), ',', '\t');
    return header;
}

// Reads the lines of a curve as its bytes come, keeping no more than one
// unfinished line of them.
class TCurveReader {
public:
    TCurveReader(const TCurveReadOptions& options, const std::string& name)
        : options_(options), sweepFigureHeader_(CsvFiguresHeader()), tabbedFigureHeader_(TabbedFiguresHeader()),
          separator_(options.decimalSeparator.empty() ? std::string(".") : options.decimalSeparator),
          lines_(
              {options.lineBytes, options.lineLimit},
              [this](std::string_view text, std::size_t line) { Line(text, line); },
              [&options, &name](const TTextProblem& problem) { RefuseText(problem, options, name); })
    {
    }

    // The lines of the text, each as it is finished.
    TTextLines& Lines() { return lines_; }

    TCurvePoints Finish()
    {
        lines_.Finish();
        return std::move(points_);
    }

private:
    void Line(std::string_view text, std::size_t line)
    {
        line_ = line;
        const std::string_view content = Trimmed(text);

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

        const TFields fields = Fields(content);
        if (headerAllowed_) {
            headerAllowed_ = false;
            if (IsHeader(content)) {
                if (fields.count == 2) ReadUnits(fields);
                return;
            }
        }
        if (fields.count != 2) Refuse({.kind = TFitRefusalKind::FieldCount, .line = line_, .count = fields.count});
        double V = FieldNumber(fields.first[0]);
        double I = FieldNumber(fields.first[1]);
        if (points_.size() == options_.pointLimit) {
            Refuse({.kind = TFitRefusalKind::TooManyPoints, .line = line_, .limit = options_.pointLimit});
        }
        if (voltageUnit_.divisor != 1) V /= voltageUnit_.divisor;
        if (currentUnit_.divisor != 1) I /= currentUnit_.divisor;
        points_.push_back({V, options_.sign == TCurrentSign::Source ? -I : I});
    }

    // "." as the decimal separator: fields separated by commas; otherwise by semicolons.
    char FieldSeparator() const { return separator_ == "." ? ',' : ';'; }

    TFields Fields(std::string_view content) const
    {
        TFields fields;
        ForEachField(content, FieldSeparator(), [&](std::string_view field) {
            if (fields.count < fields.first.size()) fields.first[fields.count] = field;
            ++fields.count;
        });
        return fields;
    }

    std::optional<double> NumberOrNothing(std::string_view text) const
    {
        try {
            return ParseNumber(text, separator_);
        } catch (const EConvertError&) {
            return std::nullopt;
        } catch (const EFloatingPointFault&) {
            return std::nullopt;
        }
    }

    // A line of which no field is a number, nor a word for a value that is
    // not finite.
    bool IsHeader(std::string_view content) const
    {
        bool anyNumber = false;
        ForEachField(content, FieldSeparator(), [&](std::string_view field) {
            anyNumber = anyNumber || NumberOrNothing(field).has_value() || NamesNonFinite(field);
        });
        return !anyNumber;
    }

    void ReadUnits(const TFields& header)
    {
        voltageUnit_ = VoltageUnit(UnitOf(header.first[0]));
        const std::string_view unit = UnitOf(header.first[1]);
        currentUnit_ = CurrentUnit(unit);
        if (currentUnit_.density) {
            Refuse({.kind = TFitRefusalKind::CurrentDensity, .line = line_, .text = std::string(unit)});
        }
    }

    double FieldNumber(std::string_view text) const
    {
        // A plain decimal number reads to the same double through
        // std::from_chars as through ParseNumber (both round the same
        // decimal value correctly), at a fraction of the cost; everything
        // else, errors and ranges included, goes to ParseNumber.
        if (separator_ == "." && !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos) {
            double value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error == std::errc() && end == text.data() + text.size()) return value;
        }
        try {
            return ParseNumber(text, separator_);
        } catch (const EConvertError&) {
            const auto kind = NamesNonFinite(text) ? TFitRefusalKind::NotFinite : TFitRefusalKind::NotANumber;
            Refuse({.kind = kind, .line = line_, .text = std::string(text)});
        } catch (const EFloatingPointFault&) {
            Refuse({.kind = TFitRefusalKind::BeyondDoubleRange, .line = line_, .text = std::string(text)});
        }
    }

    const TCurveReadOptions& options_;
    const std::string sweepFigureHeader_;
    const std::string tabbedFigureHeader_;
    const std::string separator_;
    TCurvePoints points_;
    TTextLines lines_;
    std::size_t line_ = 0;        // the line being read
    bool headerAllowed_ = true;   // until the first line with content
    bool inSweepFigures_ = false; // between the sweep's figure header and its blank line
    TColumnUnit voltageUnit_;
    TColumnUnit currentUnit_;
};

} // namespace

TCurvePoints ReadCurveText(std::string_view text, const TCurveReadOptions& options)
{
    TCurveReader reader(options, "");
    reader.Lines().Feed(text);
    return reader.Finish();
}

TCurvePoints ReadCurveStream(std::istream& in, const TCurveReadOptions& options, const std::string& name)
{
    TCurveReader reader(options, name);
    reader.Lines().FeedStream(in);
    return reader.Finish();
}

TCurvePoints ReadCurveFile(const std::string& path, const TCurveReadOptions& options)
{
    TCurveReader reader(options, path);
    reader.Lines().FeedFile(path);
    return reader.Finish();
}
