#include "fit/CurveText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "cell/FloatingPointFault.h"
#include "fit/FitError.h"
#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"
#include "numbertext/TextQuoting.h"
#include "report/ReportText.h"

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    if (line.find(',') != std::string_view::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(Trimmed(line.substr(start, comma - start)));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        return fields;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// "nan", "-inf", "Infinity", ... in any case: words that other programs
// write for values that are not finite numbers.
bool NamesNonFinite(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "nan" || lower == "inf" || lower == "infinity";
}

std::optional<double> NumberOrNothing(std::string_view text)
{
    try {
        return ParseNumber(text, ".");
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (const EFloatingPointFault&) {
        return std::nullopt;
    }
}

std::string At(int line) { return "line " + std::to_string(line) + ": "; }

double FieldNumber(std::string_view text, int line)
{
    try {
        return ParseNumber(text, ".");
    } catch (const EConvertError&) {
        if (NamesNonFinite(text)) throw BadData(At(line) + QuotedText(text) + " is not a finite number");
        throw BadData(At(line) + QuotedText(text) + " is not a number");
    } catch (const EFloatingPointFault&) {
        throw BadData(At(line) + QuotedText(text) + " is beyond the double range");
    }
}

} // namespace

std::vector<TCurvePoint> ReadCurveText(std::string_view text, TCurrentSign sign)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    const std::string sweepFigureHeader = CsvFiguresHeader();
    std::vector<TCurvePoint> points;
    bool headerAllowed = true;  // until the first point
    bool inSweepFigures = false; // between the sweep's figure header and its blank line
    int line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view content = Trimmed(text.substr(start, end - start));
        start = end + 1;
        ++line;

        if (inSweepFigures) {
            inSweepFigures = !content.empty();
            continue;
        }
        if (content.empty()) continue;
        // The first line of `lumetta-sweep --format csv`: its figures, then a
        // blank line, then the point table.
        if (line == 1 && content == sweepFigureHeader) {
            inSweepFigures = true;
            continue;
        }

        const std::vector<std::string_view> fields = Fields(content);
        if (headerAllowed && std::none_of(fields.begin(), fields.end(), [](std::string_view f) {
                return NumberOrNothing(f).has_value() || NamesNonFinite(f);
            })) {
            headerAllowed = false;
            continue;
        }
        if (fields.size() != 2) {
            throw BadData(At(line) + "two numbers expected (voltage, current), found " +
                          std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields"));
        }
        const double V = FieldNumber(fields[0], line);
        const double I = FieldNumber(fields[1], line);
        points.push_back({V, sign == TCurrentSign::Source ? -I : I, line});
        headerAllowed = false;
    }
    return points;
}
