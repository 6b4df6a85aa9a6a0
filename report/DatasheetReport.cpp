/*
 * Turns one solved datasheet into text, csv or json, and supplies the warnings and the fifth
 * datum's short name that go with it. FormatDatasheetReport picks a formatter, and each formatter
 * appends to one string. CellLines, ModuleLines and Errors feed both text and csv, so a change of
 * order in them moves lines in both. Json walks the fitted parameters itself, because S and T
 * stand under "given" there, but it takes the errors from the same helper.
 */
#include "report/DatasheetReport.h"

#include <cmath>
#include <string_view>

#include "cell/ParameterFields.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/DatasheetDiagnosticText.h"

namespace {

// One line of the report: a name, its value, its unit.
struct TValueLine {
    // Both views must refer to text that outlives the line; here they come from the field tables
    // and from string literals.
    std::string_view name;
    double value;
    std::string_view unit;
};

// The seven fields in the window's order.
std::vector<TValueLine> CellLines(const TCellParameters& cell)
{
    // The values, names and units are read with one index, so the three must keep the same field
    // order; a field moved in one of them alone would be printed under another's name.
    const TParameterValues values = ParameterValues(cell);
    std::vector<TValueLine> lines;
    for (std::size_t i = 0; i < kParameterCount; ++i)
        lines.push_back({kParameterNames[i], values[i], kParameterUnits[i]});
    return lines;
}

std::vector<TValueLine> ModuleLines(const TDatasheetSolution& s)
{
    // The module's resistances take the units of the cell's fields, looked up by FieldOf so that
    // they follow any change in the field order.
    return {{"Rs", s.moduleRs, kParameterUnits[FieldOf(TFitted::Rs)]},
            {"Rsh", s.moduleRsh, kParameterUnits[FieldOf(TFitted::Rsh)]}};
}

// The conditions' errors, then the coefficients' where they were the datum.
std::vector<std::pair<std::string, double>> Errors(const TDatasheetSolution& s)
{
    std::vector<std::pair<std::string, double>> errors;
    // The index is cast to a condition, so the enumerators must run from 0 without gaps, in the
    // order of s.errors.
    for (std::size_t i = 0; i < kDatasheetConditionCount; ++i) {
        errors.emplace_back(ConditionName(static_cast<TDatasheetCondition>(i)), s.errors[i]);
    }
    if (s.coefficients) {
        errors.emplace_back(DatumName(TDatasheetDatum::BetaVoc), s.coefficients->betaError);
        errors.emplace_back(DatumName(TDatasheetDatum::AlphaIsc), s.coefficients->alphaError);
    }
    return errors;
}

// "-0.1364 V/K (-0.3562 %/K)": a coefficient to four digits, as datasheets
// give it, and its share of the value it moves (json has every digit).
std::string Coefficient(double perKelvin, std::string_view unit, double of)
{
    // The factor 100 makes the share a percentage: -0.1 V/K on a Voc of 40 V is -0.1 / 40 * 100 =
    // -0.25 %/K.
    return ShortText(perKelvin) + ' ' + std::string(unit) + " (" + ShortText(perKelvin / of * 100) + " %/K)";
}

std::string DatumText(const TDatasheet& d)
{
    // get_if gives null for a kind that is not held, so the kinds are tried in turn. The std::get
    // at the end throws std::bad_variant_access on anything but a shunt datum, so a new kind needs
    // its own branch before it.
    if (const auto* c = std::get_if<TTemperatureCoefficients>(&d.datum)) {
        return "beta_Voc = " + Coefficient(c->betaVoc, "V/K", d.Voc) +
               ", alpha_Isc = " + Coefficient(c->alphaIsc, "A/K", d.Isc) + "; Eg = " + ShortestNumber(c->bandGap) +
               " eV, dEg/dT = " + ShortestNumber(c->bandGapSlope) + " /K of Eg";
    }
    if (const auto* ideality = std::get_if<TIdealityDatum>(&d.datum)) return "n = " + ShortestNumber(ideality->n);
    return "Rsh = " + ShortestNumber(std::get<TShuntDatum>(d.datum).Rsh) + " ohm (the module's)";
}

std::string IntervalText(const TIdealityInterval& i)
{
    // Leaves before the bound is formatted, as an unbounded interval has no end to quote. Any
    // other end shows its value twice: a high of 1.3 gives "0 < n <= 1.3 (at n = 1.3 ...)".
    if (i.end == TIdealityEnd::Unbounded) return "any n > 0 (no upper end below the largest n the solver considers)";
    const std::string high = ShortestNumber(i.high);
    return "0 < n <= " + high + " (at n = " + high + ' ' + std::string(IdealityEndText(i.end)) + ")";
}

std::string Text(const TDatasheet& d, const TDatasheetSolution& s)
{
    const auto line = [](const TValueLine& v) {
        // Names are padded to four characters so that the equals signs line up: "Jo" and "Rsh"
        // both put theirs in the sixth column.
        return PaddedTo(std::string(v.name), 4, 0) + " = " + ShortestNumber(v.value) + UnitSuffix(v.unit) + '\n';
    };
    std::string out;
    for (const TValueLine& v : CellLines(s.cell)) out += line(v);
    out += '\n';
    // For a single cell the block is left out here, while csv and json give the module's
    // resistances for any number of cells.
    if (s.cells > 1) {
        out += "module of " + std::to_string(s.cells) + " cells in series (the values above are one cell's):\n";
        for (const TValueLine& v : ModuleLines(s)) out += line(v);
        out += '\n';
    }
    out += "datasheet    : Isc = " + ShortestNumber(d.Isc) + " A, Voc = " + ShortestNumber(d.Voc) +
           " V, Imp = " + ShortestNumber(d.Imp) + " A, Vmp = " + ShortestNumber(d.Vmp) + " V\n";
    out += "fifth datum  : " + DatumText(d) + "\n\n";
    out += "relative error of each condition on the exact model:\n";
    for (const auto& [name, error] : Errors(s)) out += PaddedTo(name, 12, 0) + " = " + ShortText(error) + '\n';
    if (s.coefficients) out += "(the coefficients by central differences over +-0.01 K)\n";
    out += "\nn interval   : " + IntervalText(s.ideality) + '\n';
    return out;
}

// 17 significant digits; "inf" where infinite.
std::string CsvNumber(double value) { return RoundTripNumber(value); }

std::string Csv(const TDatasheetSolution& s)
{
    // Three tables with different columns follow one another, each with its own header; a reader
    // has to split the output at the blank lines.
    std::string out = "parameter,unit,value\n";
    for (const TValueLine& v : CellLines(s.cell)) {
        out += std::string(v.name) + ',' + std::string(v.unit) + ',' + CsvNumber(v.value) + '\n';
    }
    // The count has no unit, so the middle cell stays empty and the row keeps its three columns:
    // "cells,,60".
    out += "cells,," + std::to_string(s.cells) + '\n';
    for (const TValueLine& v : ModuleLines(s)) {
        out += "module " + std::string(v.name) + ',' + std::string(v.unit) + ',' + CsvNumber(v.value) + '\n';
    }
    out += "\ncondition,relative error\n";
    for (const auto& [name, error] : Errors(s)) out += name + ',' + RoundTripNumber(error) + '\n';
    // The low end is the constant 0, which is itself excluded from the interval; only the high end
    // comes from the solution.
    out += "\nn low,n high,n high end\n0," + CsvNumber(s.ideality.high) + ',' +
           std::string(IdealityEndText(s.ideality.end)) + '\n';
    return out;
}

// A number, or null with "infinite": true beside it where infinite.
std::string JsonValue(double value)
{
    return std::isinf(value) ? "{\"value\": null, \"infinite\": true}" : "{\"value\": " + RoundTripNumber(value) + "}";
}

// Gives a bare number for members that are not wrapped in an object, so an infinite value leaves
// only null, without the flag JsonValue adds.
std::string JsonNumber(double value) { return std::isfinite(value) ? RoundTripNumber(value) : "null"; }

std::string JsonDatum(const TDatasheet& d)
{
    // The member names tell a reader which kind of datum was given, since no separate kind is
    // written.
    if (const auto* c = std::get_if<TTemperatureCoefficients>(&d.datum)) {
        return "{\"beta_Voc\": " + RoundTripNumber(c->betaVoc) + ", \"alpha_Isc\": " + RoundTripNumber(c->alphaIsc) +
               ", \"Eg\": " + RoundTripNumber(c->bandGap) + ", \"dEg/dT\": " + RoundTripNumber(c->bandGapSlope) + "}";
    }
    if (const auto* ideality = std::get_if<TIdealityDatum>(&d.datum)) {
        return "{\"n\": " + RoundTripNumber(ideality->n) + "}";
    }
    return "{\"Rsh\": " + RoundTripNumber(std::get<TShuntDatum>(d.datum).Rsh) + "}";
}

std::string Json(const TDatasheet& d, const TDatasheetSolution& s)
{
    std::string out = "{\n  \"parameters\": {";
    std::string units;
    const TParameterValues values = ParameterValues(s.cell);
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        // i counts the fitted parameters and field is the place among all the window's fields. The
        // two differ because S and T are fields but are not fitted.
        const std::size_t field = FieldOf(kFittedParameters[i]);
        out += (i == 0 ? "\n    " : ",\n    ") + JsonString(kFittedNames[i]) + ": " + JsonValue(values[field]);
        // Each entry ends in ", " because the fixed units, beginning with "S", are appended after
        // the last one.
        units += JsonString(kFittedNames[i]) + ": " + JsonString(kFittedUnits[i]) + ", ";
    }
    out += "\n  },\n";
    out += "  \"given\": {\"S\": " + RoundTripNumber(s.cell.S) + ", \"T\": " + RoundTripNumber(s.cell.T) +
           ", \"cells\": " + std::to_string(s.cells) + ", \"Isc\": " + RoundTripNumber(d.Isc) +
           ", \"Voc\": " + RoundTripNumber(d.Voc) + ", \"Imp\": " + RoundTripNumber(d.Imp) +
           ", \"Vmp\": " + RoundTripNumber(d.Vmp) + ", \"fifth datum\": " + JsonDatum(d) + "},\n";
    out += "  \"module\": {\"Rs\": " + JsonValue(s.moduleRs) + ", \"Rsh\": " + JsonValue(s.moduleRsh) + "},\n";
    out += "  \"units\": {" + units +
           "\"S\": \"cm^2\", \"T\": \"K\", \"Isc\": \"A\", \"Voc\": \"V\", \"Imp\": \"A\", \"Vmp\": \"V\", "
           "\"beta_Voc\": \"V/K\", \"alpha_Isc\": \"A/K\", \"Eg\": \"eV\", \"dEg/dT\": \"1/K\"},\n";
    out += "  \"reproduction\": {";
    // The separator goes before each member but the first, so no comma trails whatever the number
    // of errors.
    bool first = true;
    for (const auto& [name, error] : Errors(s)) {
        out += (first ? "" : ", ") + JsonString(name) + ": " + RoundTripNumber(error);
        first = false;
    }
    out += "},\n  \"n interval\": {\"low\": 0, \"high\": " + JsonNumber(s.ideality.high) +
           ", \"high end\": " + JsonString(IdealityEndText(s.ideality.end)) + "}\n}\n";
    return out;
}

} // namespace

std::string FormatDatasheetReport(const TDatasheet& given, const TDatasheetSolution& solution, TOutputFormat format)
{
    switch (format) {
    case TOutputFormat::Text: return Text(given, solution);
    case TOutputFormat::Csv: return Csv(solution);
    case TOutputFormat::Json: return Json(given, solution);
    }
    // Reached only by a value outside the enumerators, which then gets the text form.
    return Text(given, solution);
}

std::vector<std::string> DatasheetWarnings(const TDatasheetSolution& s)
{
    std::vector<std::string> warnings;
    // The ends themselves pass: n = 1 and n = 2 give no warning, n = 2.1 does.
    if (s.cell.n < 1 || s.cell.n > 2) {
        warnings.push_back("n = " + ShortestNumber(s.cell.n) + " lies outside 1 to 2, which the window refuses");
    }
    // Tested apart from n, so one cell can yield both warnings, the one on n first.
    if (std::isinf(s.cell.Rsh)) {
        warnings.push_back("Rsh is infinite (the fifth datum lies on the end of its interval): the window takes a "
                           "finite Rsh only, so type a large one");
    }
    return warnings;
}

std::string FifthDatumName(const TFifthDatum& datum)
{
    // The pair of coefficients goes by the name of the voltage coefficient alone.
    if (std::holds_alternative<TTemperatureCoefficients>(datum))
        return std::string(DatumName(TDatasheetDatum::BetaVoc));
    if (std::holds_alternative<TIdealityDatum>(datum)) return std::string(DatumName(TDatasheetDatum::n));
    return std::string(DatumName(TDatasheetDatum::Rsh));
}
