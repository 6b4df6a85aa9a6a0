/*
 * Turns a TDatasheetRefusal into one English line. DatasheetRefusalText switches on the refusal's
 * kind, and each case reads its own few fields of the shared struct. Fields such as value, other,
 * limit and count change meaning from case to case, so whoever fills a refusal and the case that
 * prints it must agree. The small helpers add the line prefix, quote input and attach units, while
 * the name functions map enumerators to the short words used in the messages.
 */
#include "report/DatasheetDiagnosticText.h"

#include <cstdio>
#include <cstring>

#include "fit/Datasheet.h"
#include "fit/DatasheetTable.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

namespace {

// File names are shown longer than a field of the input, but as printable.
constexpr std::size_t kNameCharacters = 200;

// A steeper dVoc/dT than this, relative to Voc [1/K], belongs to no module a
// datasheet describes (crystalline silicon -0.3 %/K, thin films less steep).
constexpr double kSteepestVocSlope = -0.008;

std::string At(std::size_t line) { return line ? "line " + std::to_string(line) + ": " : ""; }

std::string FileName(const std::string& name) { return PrintableQuoted(name, kNameCharacters); }

// Error 0 means there is no system reason to add. The text of strerror may sit in a buffer that a
// later call overwrites, so it is copied into the string at once.
std::string SystemReason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

std::string HexByte(unsigned char byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string Quantity(double value, std::string_view unit)
{
    // The shortest round-trip form shows a typed figure without spurious digits: 0.1 stays "0.1".
    // An empty unit adds no trailing space, so n prints as "n = 1.3".
    std::string text = ShortestNumber(value);
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

// "Imp = 4.5 A"
std::string Named(TDatasheetDatum datum, double value)
{
    return std::string(DatumName(datum)) + " = " + Quantity(value, DatumUnit(datum));
}

// A temperature coefficient of Voc in V/K and in %/K of `Voc`.
std::string VocSlope(double slope, double Voc)
{
    // The percentage is relative to Voc, which must not be 0: -0.12 V/K at 40 V is -0.12 / 40 *
    // 100, printed as "-0.12 V/K (-0.3 %/K)".
    return ShortText(slope) + " V/K (" + ShortText(slope / Voc * 100) + " %/K)";
}

std::string Column(const TDatasheetRefusal& r) { return QuotedText(r.column); }

// ": Voc is read in V" or the units a temperature coefficient takes.
std::string ColumnUnits(const std::string& column)
{
    // The two coefficients are answered before the table is searched because they take several
    // units, while a table entry has a single one. A column found in neither place adds nothing to
    // the message.
    if (column == "beta_Voc") return " (V/K, mV/K or %/K)";
    if (column == "alpha_Isc") return " (A/K, mA/K or %/K)";
    for (const TKnownDatasheetColumn& known : kDatasheetColumns) {
        if (known.name == column) return known.unit.empty() ? " (it has none)" : " (" + std::string(known.unit) + ")";
    }
    return {};
}

// What lies beyond the end of n's interval.
std::string_view BeyondEnd(TIdealityEnd end)
{
    // These phrases go in parentheses after a limit and say why nothing lies past it;
    // IdealityEndText names the same ends as events. A new enumerator needs a text in both.
    switch (end) {
    case TIdealityEnd::SeriesResistanceZero: return "beyond it Rs would be negative";
    case TIdealityEnd::ShuntInfinite: return "beyond it Rsh would be negative";
    case TIdealityEnd::Unbounded: return "the largest n the solver considers, where the diode is all but linear";
    }
    // Reached only by a value that is no enumerator. Leaving out a default lets the compiler warn
    // when a new enumerator has no case.
    return {};
}

} // namespace

std::string_view IdealityEndText(TIdealityEnd end)
{
    switch (end) {
    case TIdealityEnd::SeriesResistanceZero: return "Rs reaches 0";
    case TIdealityEnd::ShuntInfinite: return "Rsh becomes infinite";
    // Brings its own parentheses, since it stands where the other two name an event.
    case TIdealityEnd::Unbounded: return "(none: any larger n too)";
    }
    return {};
}

std::string_view ConditionName(TDatasheetCondition condition)
{
    switch (condition) {
    case TDatasheetCondition::ShortCircuit: return "Isc";
    case TDatasheetCondition::OpenCircuit: return "Voc";
    case TDatasheetCondition::PeakCurrent: return "Imp";
    // The peak gives two conditions, the current at Vmp and the power's zero slope there, so this
    // one needs a name apart from "Imp".
    case TDatasheetCondition::PeakPowerSlope: return "dP/dV at Vmp";
    }
    return {};
}

std::string_view DatumName(TDatasheetDatum datum)
{
    switch (datum) {
    case TDatasheetDatum::Isc: return "Isc";
    case TDatasheetDatum::Voc: return "Voc";
    case TDatasheetDatum::Imp: return "Imp";
    case TDatasheetDatum::Vmp: return "Vmp";
    case TDatasheetDatum::S: return "S";
    case TDatasheetDatum::T: return "T";
    case TDatasheetDatum::n: return "n";
    case TDatasheetDatum::Rsh: return "Rsh";
    case TDatasheetDatum::BetaVoc: return "beta_Voc";
    case TDatasheetDatum::AlphaIsc: return "alpha_Isc";
    case TDatasheetDatum::BandGap: return "Eg";
    case TDatasheetDatum::BandGapSlope: return "dEg/dT";
    }
    return {};
}

std::string_view DatumUnit(TDatasheetDatum datum)
{
    // Nothing is converted here: the unit must be the one the refusal's value is already in. A
    // coefficient typed in mV/K or %/K therefore has to reach Named in V/K.
    switch (datum) {
    case TDatasheetDatum::Isc:
    case TDatasheetDatum::Imp: return "A";
    case TDatasheetDatum::Voc:
    case TDatasheetDatum::Vmp: return "V";
    case TDatasheetDatum::S: return "cm^2";
    case TDatasheetDatum::T: return "K";
    case TDatasheetDatum::n: return "";
    case TDatasheetDatum::Rsh: return "ohm";
    case TDatasheetDatum::BetaVoc: return "V/K";
    case TDatasheetDatum::AlphaIsc: return "A/K";
    case TDatasheetDatum::BandGap: return "eV";
    case TDatasheetDatum::BandGapSlope: return "/K";
    }
    return {};
}

std::string DatasheetRefusalText(const TDatasheetRefusal& r)
{
    // Every case returns, so the texts never fall through into one another.
    switch (r.kind) {
    case TDatasheetRefusalKind::CannotOpen: return "cannot open " + FileName(r.text) + SystemReason(r.error);
    case TDatasheetRefusalKind::CannotRead:
        // An empty name stands for standard input, which has no file name to quote.
        return r.text.empty() ? "cannot read standard input" + SystemReason(r.error)
                              : "cannot read " + FileName(r.text) + SystemReason(r.error);
    case TDatasheetRefusalKind::IsDirectory: return "cannot read " + FileName(r.text) + ": Is a directory";
    case TDatasheetRefusalKind::NotText:
        return At(r.line) + "the byte " + HexByte(r.byte) + " is not text: the input must be a csv table of datasheets";
    case TDatasheetRefusalKind::Utf16:
        return std::string("the input is UTF-16 text (") + (r.bigEndian ? "big" : "little") +
               "-endian): save it as UTF-8 or ASCII";
    case TDatasheetRefusalKind::LineTooLong:
        // The count is the limit that was passed, not the length of the line; the two cases below
        // use it the same way.
        return At(r.line) + "longer than " + std::to_string(r.count) + " bytes: not a row of a datasheet table";
    case TDatasheetRefusalKind::TooManyLines:
        return "more than " + std::to_string(r.count) + " lines: the reader stops there";
    case TDatasheetRefusalKind::TooManyRows:
        return At(r.line) + "more than " + std::to_string(r.count) + " rows: the reader stops there";
    case TDatasheetRefusalKind::NoHeader:
        return "no header: the first line must name the columns (Isc, Voc, Imp, Vmp, cells and the fifth datum's)";
    case TDatasheetRefusalKind::MissingColumn:
        return At(r.line) + "the header has no column " + Column(r) +
               ", which every row needs (Isc, Voc, Imp, Vmp and cells)";
    case TDatasheetRefusalKind::RepeatedColumn: return At(r.line) + "the header names " + Column(r) + " twice";
    case TDatasheetRefusalKind::ColumnUnit:
        // The header's own text is quoted as printable because it may hold anything; ColumnUnits
        // then lists what the column does take, as in " (V/K, mV/K or %/K)" for beta_Voc.
        return At(r.line) + "the header's " + PrintableQuoted(r.text) + " names a unit " + r.column +
               " is not read in" + ColumnUnits(r.column);
    case TDatasheetRefusalKind::FieldCount:
        // Here the count is what the row has and the limit what the header has. The limit is a
        // floating-point field, and ShortestNumber prints 12 without decimals. From this case on
        // the texts name no line.
        return std::to_string(r.count) + (r.count == 1 ? " field" : " fields") + " where the header has " +
               ShortestNumber(r.limit);
    case TDatasheetRefusalKind::UnclosedQuote: return "a double quote opens a field that the line does not close";
    case TDatasheetRefusalKind::MissingValue: return r.column + " is empty";
    case TDatasheetRefusalKind::NotANumber: return r.column + ": " + PrintableQuoted(r.text) + " is not a number";
    case TDatasheetRefusalKind::NumberBeyondRange:
        return r.column + ": " + PrintableQuoted(r.text) + " is beyond the double range";
    case TDatasheetRefusalKind::CellsNotWhole:
        return "cells: " + PrintableQuoted(r.text) + " is not a whole number of cells";
    case TDatasheetRefusalKind::CoefficientAlone:
        // The column is the coefficient that was given, so the message names the other one as
        // missing: beta_Voc alone gives "without alpha_Isc".
        return r.column + " is given without " + (r.column == "beta_Voc" ? "alpha_Isc" : "beta_Voc") +
               ": the two temperature coefficients go together";
    case TDatasheetRefusalKind::NoFifthDatum: return "no fifth datum: give beta_Voc with alpha_Isc, or n, or Rsh";
    case TDatasheetRefusalKind::NameTooLong: return "the name is longer than " + std::to_string(r.count) + " bytes";
    case TDatasheetRefusalKind::NotFinite: return std::string(DatumName(r.datum)) + " is not a finite number";
    case TDatasheetRefusalKind::NotPositive: return Named(r.datum, r.value) + ": it must be greater than 0";
    case TDatasheetRefusalKind::CellsOutOfRange:
        return std::to_string(r.count) + " cells in series: 1 to " + ShortestNumber(r.limit) + " are taken";
    case TDatasheetRefusalKind::PeakCurrentNotBelowIsc:
        // The value is Imp and the other figure is Isc, as in "Imp = 9 A is not below Isc = 8.5
        // A". Equality is refused too, hence "not below" rather than "above".
        return Named(TDatasheetDatum::Imp, r.value) + " is not below " + Named(TDatasheetDatum::Isc, r.other) +
               ": the maximum power point lies between short and open circuit";
    case TDatasheetRefusalKind::PeakVoltageNotBelowVoc:
        return Named(TDatasheetDatum::Vmp, r.value) + " is not below " + Named(TDatasheetDatum::Voc, r.other) +
               ": the maximum power point lies between short and open circuit";
    case TDatasheetRefusalKind::PeakCurrentAtMostHalf:
        // The other figure must already be the half: for Isc = 9 A it holds 4.5, since nothing is
        // divided here. The voltage case below expects Voc/2 likewise.
        return Named(TDatasheetDatum::Imp, r.value) + " is not above Isc/2 = " + Quantity(r.other, "A") +
               ": no curve of the model has its power's maximum there";
    case TDatasheetRefusalKind::PeakVoltageAtMostHalf:
        return Named(TDatasheetDatum::Vmp, r.value) + " is not above Voc/2 = " + Quantity(r.other, "V") +
               ": no curve of the model has its power's maximum there";
    case TDatasheetRefusalKind::IdealityAbove:
        // The limit is the upper end of n's interval, and the end says which resistance would turn
        // negative past it, or that the solver's own bound was met.
        return "n = " + ShortestNumber(r.value) + " lies above " + ShortestNumber(r.limit) +
               ", the largest n these four points allow (" + std::string(BeyondEnd(r.end)) + ")";
    case TDatasheetRefusalKind::ShuntAbove:
        return "Rsh = " + Quantity(r.value, "ohm") + " lies above " + Quantity(r.limit, "ohm") +
               ", the module's largest Rsh these four points allow, at their largest n (" +
               std::string(BeyondEnd(r.end)) + ")";
    case TDatasheetRefusalKind::ShuntBelow:
        // The lower bound of Rsh comes from n falling to 0, not from an end of n's interval, so
        // r.end is not read here.
        return "Rsh = " + Quantity(r.value, "ohm") + " is not above " + Quantity(r.limit, "ohm") +
               ", the module's Rsh as n falls to 0 (the chord from short circuit to the maximum power point)";
    case TDatasheetRefusalKind::VocSlopeBelow: {
        // Here the other figure is Voc, which VocSlope needs for the percentages of both the given
        // slope and the limit.
        std::string text = "beta_Voc = " + VocSlope(r.value, r.other) + " lies below " + VocSlope(r.limit, r.other) +
                           ", the lowest these four points allow, at their largest n (" +
                           std::string(BeyondEnd(r.end)) + ")";
        // The field's most common slip, a coefficient in %/K given as V/K:
        // then it is steeper than any module's (-0.8 %/K), and read as
        // %/K it would fit.
        if (r.value / r.other < kSteepestVocSlope && r.value / 100 * r.other >= r.limit) {
            text += "; read as %/K, " + ShortText(r.value) + " would lie inside";
        }
        return text;
    }
    case TDatasheetRefusalKind::VocSlopeAbove:
        // The limit is Voc/T, so its percentage is 100/T whatever the module: 0.3354 %/K at 298.15
        // K.
        return "beta_Voc = " + VocSlope(r.value, r.other) + " is not below Voc/T = " + VocSlope(r.limit, r.other) +
               ", which it approaches as n falls to 0";
    case TDatasheetRefusalKind::BeyondDoubleRange:
        // For Jo the value holds the n that led there, not Jo itself; for the other parameters it
        // holds the parameter's own value.
        if (r.parameter == TFitted::Jo) {
            return "n = " + ShortestNumber(r.value) +
                   " is so small that Jo lies below the smallest normal double: no such cell can be written down";
        }
        return std::string(kFittedNames[FittedIndex(r.parameter)]) + " = " + ShortestNumber(r.value) +
               " lies beyond the range of a double";
    case TDatasheetRefusalKind::NotReproduced:
        // The value is a relative miss, printed beside the tolerance with the same four digits so
        // that the two can be compared.
        return "the cell found misses " + std::string(ConditionName(r.condition)) + " by " + ShortText(r.value) +
               " (relative), more than " + ShortText(kReproductionTolerance) +
               ": the datasheet lies too close to an edge for double precision";
    }
    return {};
}
