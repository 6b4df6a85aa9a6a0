/*
 * Writes a table of datasheets row by row, as csv, json or text, keeping only the chosen format
 * between calls. The caller joins the pieces: Header, then RowSeparator and Row for each row, then
 * Footer. Within Row, ValuesOf merges the row as read with its outcome and its interval, Numbers
 * lays the solution out in column order, and the format decides how absent pieces look: an empty
 * csv cell, a json member left out, or a text line that gives only the refusal.
 */
#include "report/DatasheetTableReport.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "cell/ParameterFields.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/DatasheetDiagnosticText.h"
#include "report/DatasheetReport.h"

namespace {

// What a row shows, each piece absent where the row does not have it.
struct TRowValues {
    // Cells and datum are known once a row was read, even if solving it then failed; solution and
    // error exclude each other for a row that was read.
    std::optional<int> cells;
    std::optional<TDatasheetSolution> solution;
    std::optional<std::string> datum;
    std::optional<double> nMax;
    std::optional<std::string> error;
};

TRowValues ValuesOf(const TDatasheetRow& row, const std::optional<TDatasheetOutcome>& solved,
                    const std::optional<TIdealityInterval>& interval)
{
    TRowValues v;
    // A row that could not be read holds a refusal in place of the datasheet, and its reason
    // becomes the error.
    if (const auto* d = std::get_if<TDatasheet>(&row.datasheet)) {
        v.cells = d->cells;
        v.datum = FifthDatumName(d->datum);
    } else {
        v.error = DatasheetRefusalText(std::get<TDatasheetRefusal>(row.datasheet));
    }
    if (solved) {
        if (const auto* s = std::get_if<TDatasheetSolution>(&*solved)) {
            v.solution = *s;
            v.nMax = s->ideality.high;
        } else {
            v.error = DatasheetRefusalText(std::get<TDatasheetRefusal>(*solved));
        }
    }
    // A solution's own interval takes precedence; the separate one fills n max only where no
    // solution set it.
    if (interval && !v.nMax) v.nMax = interval->high;
    return v;
}

// The numbers after name and cells, in the header's order, with their names.
std::vector<std::pair<std::string_view, std::optional<double>>> Numbers(const TRowValues& v)
{
    std::vector<std::pair<std::string_view, std::optional<double>>> numbers;
    const std::optional<TDatasheetSolution>& s = v.solution;
    // Without a solution the zeroed values are mere placeholders: the loop below puts nullopt in
    // place of each, so no 0 reaches the output.
    const TParameterValues values = s ? ParameterValues(s->cell) : TParameterValues{};
    for (std::size_t i = 0; i < kParameterCount; ++i) {
        // An entry is added even when it is empty. The list thus has the same length for every
        // row, which keeps the csv columns under their headings.
        numbers.emplace_back(kParameterNames[i], s ? std::optional<double>(values[i]) : std::nullopt);
    }
    numbers.emplace_back("module Rs", s ? std::optional<double>(s->moduleRs) : std::nullopt);
    numbers.emplace_back("module Rsh", s ? std::optional<double>(s->moduleRsh) : std::nullopt);
    return numbers;
}

std::string CsvOptional(const std::optional<double>& value) { return value ? RoundTripNumber(*value) : ""; }

std::string JsonNumber(double value) { return std::isfinite(value) ? RoundTripNumber(value) : "null"; }

} // namespace

std::string TDatasheetTableReport::Header() const
{
    switch (format_) {
    case TOutputFormat::Csv:
        return "line,name,cells,S,Jo,Jph,Rs,Rsh,n,T,module Rs,module Rsh,datum,n max,worst error,error\n";
    // No line end here, since RowSeparator(0) starts with one. A table without rows comes out as
    // "[", a line end and "]", which is still valid JSON.
    case TOutputFormat::Json: return "[";
    case TOutputFormat::Text: return "";
    }
    return "";
}

std::string TDatasheetTableReport::RowSeparator(std::size_t index) const
{
    if (format_ != TOutputFormat::Json) return "";
    // The comma belongs to the row that follows, so a row can be written before it is known
    // whether another comes.
    return index == 0 ? "\n  " : ",\n  ";
}

std::string TDatasheetTableReport::Footer() const { return format_ == TOutputFormat::Json ? "\n]\n" : ""; }

std::string TDatasheetTableReport::Row(const TDatasheetRow& row, const std::optional<TDatasheetOutcome>& solved,
                                       const std::optional<TIdealityInterval>& interval) const
{
    const TRowValues v = ValuesOf(row, solved, interval);
    const auto numbers = Numbers(v);
    // Taken from the solution, so a refused row has no worst error.
    const std::optional<double> worst = v.solution ? std::optional<double>(v.solution->WorstError()) : std::nullopt;
    switch (format_) {
    case TOutputFormat::Csv: {
        std::string out =
            std::to_string(row.line) + ',' + CsvQuoted(row.name) + ',' + (v.cells ? std::to_string(*v.cells) : "");
        // Three cells come before these numbers and four after them: with the seven fields and the
        // module's two resistances, 3 + 9 + 4 = 16, as in the header.
        for (const auto& [name, value] : numbers) out += ',' + CsvOptional(value);
        out += ',' + v.datum.value_or("") + ',' + CsvOptional(v.nMax) + ',' + CsvOptional(worst) + ',';
        return out + (v.error ? CsvQuoted(*v.error) : "") + '\n';
    }
    case TOutputFormat::Json: {
        std::string out = "{\"line\": " + std::to_string(row.line) + ", \"name\": " + JsonString(row.name);
        if (v.cells) out += ", \"cells\": " + std::to_string(*v.cells);
        for (const auto& [name, value] : numbers) {
            // JsonNumber turns an infinite Rsh into null, while a value that is absent has no
            // member at all; a reader can tell the two apart.
            if (value) out += ", " + JsonString(name) + ": " + JsonNumber(*value);
        }
        if (v.datum) out += ", \"datum\": " + JsonString(*v.datum);
        if (v.nMax) out += ", \"n max\": " + JsonNumber(*v.nMax);
        if (worst) out += ", \"worst error\": " + RoundTripNumber(*worst);
        if (v.error) out += ", \"error\": " + JsonString(*v.error);
        // The object carries no line end; RowSeparator or Footer supplies it.
        return out + '}';
    }
    case TOutputFormat::Text: {
        std::string out = "line " + std::to_string(row.line) +
                          (row.name.empty() ? "" : "  " + PrintableQuoted(row.name, kDatasheetNameBytes)) + ": ";
        // Returning here keeps the loop below from empty values: it dereferences each number and
        // the worst error unchecked. A row that was read must therefore come with its outcome.
        if (v.error) return out + "refused: " + *v.error + '\n';
        bool first = true;
        for (const auto& [name, value] : numbers) {
            // S and T are left out of the line. As S comes first in the list, the comma depends on
            // a flag and not on the position.
            if (name == kParameterNames[kAreaField] || name == kParameterNames[kTemperatureField]) continue;
            out += (first ? "" : ", ") + std::string(name) + " = " + ShortestNumber(*value);
            first = false;
        }
        return out + ", worst error " + ShortText(*worst) + '\n';
    }
    }
    return "";
}
