#include "fit/CurveText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#include "cell/FloatingPointFault.h"
#include "fit/FitError.h"
#include "numbertext/ConvertError.h"
#include "numbertext/FiguresHeader.h"
#include "numbertext/NumberText.h"

namespace {

constexpr std::size_t kReadBlock = 64 * 1024; // bytes taken from a stream at a time
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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

// The refusal for a line holding a byte no text holds: UTF-16 when its NULs
// alternate with printable ASCII (the first line of a UTF-16 table), any
// other control character otherwise.
[[noreturn]] void RefuseControl(std::string_view segment, std::size_t line, unsigned char byte)
{
    if (line == 1 && byte == 0) {
        const std::string_view head = segment.substr(0, 64 & ~std::size_t{1});
        bool nulOdd = true, nulEven = true;
        for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
            const auto even = static_cast<unsigned char>(head[i]), odd = static_cast<unsigned char>(head[i + 1]);
            nulOdd = nulOdd && odd == 0 && even >= 0x09 && even < 0x7F;
            nulEven = nulEven && even == 0 && odd >= 0x09 && odd < 0x7F;
        }
        if (head.size() >= 2 && (nulOdd || nulEven)) Refuse({.kind = TFitRefusalKind::Utf16, .bigEndian = nulEven});
    }
    Refuse({.kind = TFitRefusalKind::NotText, .line = line, .byte = byte});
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
    explicit TCurveReader(const TCurveReadOptions& options)
        : options_(options), sweepFigureHeader_(CsvFiguresHeader()), tabbedFigureHeader_(TabbedFiguresHeader()),
          separator_(options.decimalSeparator.empty() ? std::string(".") : options.decimalSeparator)
    {
    }

    void Feed(std::string_view bytes)
    {
        while (!bytes.empty()) {
            const std::size_t newline = bytes.find('\n');
            const std::string_view segment = bytes.substr(0, newline);
            CheckBytes(segment);
            if (partial_.size() + segment.size() > options_.lineBytes) {
                Refuse({.kind = TFitRefusalKind::LineTooLong, .line = line_ + 1, .limit = options_.lineBytes});
            }
            if (newline == std::string_view::npos) {
                partial_ += segment;
                return;
            }
            if (partial_.empty()) {
                Line(segment);
            } else {
                partial_ += segment;
                Line(partial_);
                partial_.clear();
            }
            bytes.remove_prefix(newline + 1);
        }
    }

    TCurvePoints Finish()
    {
        if (!partial_.empty()) Line(partial_);
        return std::move(points_);
    }

private:
    // Bytes below 0x20 other than tab and CR, and DEL, hold no text. The
    // first line is also checked for the byte-order marks of UTF-16.
    void CheckBytes(std::string_view segment) const
    {
        const std::size_t line = line_ + 1;
        if (line == 1 && partial_.empty() && (segment.starts_with("\xFF\xFE") || segment.starts_with("\xFE\xFF"))) {
            Refuse({.kind = TFitRefusalKind::Utf16, .bigEndian = segment[0] == '\xFE'});
        }
        for (const char c : segment) {
            const auto byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7F) RefuseControl(segment, line, byte);
        }
    }

    void Line(std::string_view text)
    {
        if (++line_ > options_.lineLimit) Refuse({.kind = TFitRefusalKind::TooManyLines, .limit = options_.lineLimit});
        if (line_ == 1 && text.starts_with(kUtf8Mark)) text.remove_prefix(kUtf8Mark.size());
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
    std::string partial_;         // the bytes of an unfinished line
    std::size_t line_ = 0;        // lines finished
    bool headerAllowed_ = true;   // until the first line with content
    bool inSweepFigures_ = false; // between the sweep's figure header and its blank line
    TColumnUnit voltageUnit_;
    TColumnUnit currentUnit_;
};

} // namespace

TCurvePoints ReadCurveText(std::string_view text, const TCurveReadOptions& options)
{
    TCurveReader reader(options);
    reader.Feed(text);
    return reader.Finish();
}

TCurvePoints ReadCurveStream(std::istream& in, const TCurveReadOptions& options, const std::string& name)
{
    TCurveReader reader(options);
    std::vector<char> block(kReadBlock);
    errno = 0;
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got > 0) reader.Feed(std::string_view(block.data(), static_cast<std::size_t>(got)));
    }
    // errno is read before the name is copied, which may allocate.
    if (const int reason = errno; in.bad())
        Refuse({.kind = TFitRefusalKind::CannotRead, .text = name, .error = reason});
    return reader.Finish();
}

TCurvePoints ReadCurveFile(const std::string& path, const TCurveReadOptions& options)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) Refuse({.kind = TFitRefusalKind::IsDirectory, .text = path});
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (const int reason = errno; !file) Refuse({.kind = TFitRefusalKind::CannotOpen, .text = path, .error = reason});
    return ReadCurveStream(file, options, path);
}
