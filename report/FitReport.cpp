/*
 * Formats a fit's summary and its check as text, csv or json. FormatFitReport chooses the format.
 * All three list the parameters as a TNamedEstimate and take the value to show from Shown, so a
 * bound or a fixed value replaces the fitted one in the same way everywhere. The check follows as
 * two columns, the data's figures and the fit's, with a note for each gap. Warnings are listed in
 * json only; text and csv leave them to the caller.
 */
#include "report/FitReport.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"
#include "report/FitDiagnosticText.h"

namespace {

// The label of the i-th checked figure.
const TFigureLabel& CheckedLabel(std::size_t i) { return LabelOf(kCheckedFigures[i]); }

// The two bounds are for a parameter the data do not determine; Fixed is for one that was held and
// never fitted.
enum class TShownAs { Value, LowerBound, UpperBound, Fixed };

// What a parameter's line shows: the fitted value, the bound that replaces
// it when the data do not determine it, or the value it was held at.
struct TShown {
    double value;
    TShownAs as;
};

TShown Shown(const TEstimate& e)
{
    // Fixed is tested first, so a held parameter is never described as determined or not.
    if (e.fixed) return {ShownValue(e), TShownAs::Fixed};
    if (e.determined) return {ShownValue(e), TShownAs::Value};
    // An infinite upper end leaves only the lower one as information, hence "at least"; with a
    // finite upper end the parameter is known to be "at most" that.
    return {ShownValue(e), std::isinf(e.high) ? TShownAs::LowerBound : TShownAs::UpperBound};
}

// One estimate with its name and unit, as every format lists it.
struct TNamedEstimate {
    std::string_view name;
    std::string_view unit;
    // A reference into the summary, not a copy: the summary must outlive this object, so do not
    // build one from a temporary.
    const TEstimate& estimate;
};

// The window's text of a checked figure, "-" where it cannot be had.
std::string CheckedFigureOrDash(const std::optional<double>& value) { return value ? FormatResult(*value) : "-"; }

std::string TextLine(const TNamedEstimate& named)
{
    const TEstimate& e = named.estimate;
    const TShown shown = Shown(e);
    std::string line =
        PaddedTo(std::string(named.name), 4, 0) + " = " + ShortestNumber(shown.value) + UnitSuffix(named.unit);
    // Pads the first part to 40 characters so that the remarks line up below one another; the two
    // spaces keep them apart even where that part is longer.
    line = PaddedTo(line, 40, 0) + "  ";
    // Half the interval's width, handed on with each end so that it can be written to suit that
    // width: from 1.2 to 1.4 it is 0.1. It is used only for a determined value, as an infinite
    // upper end would make it infinite.
    const double half = (e.high - e.low) / 2;
    switch (shown.as) {
    case TShownAs::Value:
        line += "stderr " + ShortText(e.stderr) + ", 95 %: " + IntervalEndText(e.low, e.value, half) + " to " +
                IntervalEndText(e.high, e.value, half);
        break;
    case TShownAs::LowerBound: line += "not determined: at least this at 95 %"; break;
    case TShownAs::UpperBound: line += "not determined: at most this at 95 %"; break;
    case TShownAs::Fixed: line += "fixed at " + ShortestNumber(e.value) + ", not fitted: a dark curve"; break;
    }
    return line + '\n';
}

TNamedEstimate Fitted(const TFitSummary& r, std::size_t i)
{
    return {kFittedNames[i], kFittedUnits[i], r.estimates[i]};
}
TNamedEstimate ModuleRs(const TFitSummary& r)
{
    // The module's resistances share name and unit with the cell's, so the surrounding output has
    // to tell them apart.
    return {kFittedNames[FittedIndex(TFitted::Rs)], kFittedUnits[FittedIndex(TFitted::Rs)], r.moduleRs};
}
TNamedEstimate ModuleRsh(const TFitSummary& r)
{
    return {kFittedNames[FittedIndex(TFitted::Rsh)], kFittedUnits[FittedIndex(TFitted::Rsh)], r.moduleRsh};
}

// These words are what --sign= takes as well as what csv and json report, so changing one changes
// both the advice and the data format.
std::string_view SignRuleName(TSignRule rule)
{
    switch (rule) {
    case TSignRule::Auto: return "auto";
    case TSignRule::Load: return "load";
    case TSignRule::Source: return "source";
    }
    return "auto";
}

// The lines on how the file's currents were taken, where anything was done
// to them: a sign negated, a density multiplied by S.
std::string ReadingLines(const TCurveReading& reading)
{
    std::string out;
    // With the automatic rule the reason was found in the data, so it is stated; with an explicit
    // rule the option itself is the reason.
    if (reading.negated) {
        out += reading.signRule == TSignRule::Auto
                   ? "sign         = negated: the current falls as the voltage rises, so it counts out of the cell "
                     "(--sign=auto)\n"
                   : "sign         = negated: counted out of the cell (--sign=" +
                         std::string(SignRuleName(reading.signRule)) + ")\n";
    }
    // An empty unit means that the file gave plain currents, and nothing is said.
    if (!reading.densityUnit.empty()) {
        out += "density      = the file's currents are densities in " + reading.densityUnit +
               ", times S = " + ShortestNumber(reading.area) + " cm^2\n";
    }
    return out;
}

std::string Text(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "S    = " + ShortestNumber(r.parameters.S) + " [cm^2]\n";
    for (std::size_t i = 0; i < kFittedCount; ++i) out += TextLine(Fitted(r, i));
    out += "T    = " + ShortestNumber(r.parameters.T) + " [K]\n\n";
    // A single cell needs no module lines, since they would repeat its own resistances.
    if (r.cells > 1) {
        out += "module of " + std::to_string(r.cells) + " cells in series (the values above are one cell's):\n";
        out += TextLine(ModuleRs(r)) + TextLine(ModuleRsh(r)) + '\n';
    }
    out += "points       = " + std::to_string(r.pointCount) + '\n';
    if (r.repeatedVoltages > 0) {
        out += "repeated     = " + std::to_string(r.repeatedVoltages) +
               (r.repeatedVoltages == 1 ? " voltage" : " voltages") + " with more than one point\n";
    }
    out += ReadingLines(r.reading);
    out += "RMS residual = " + ShortText(r.rmsResidual) + " [A]\n";
    out += "max residual = " + ShortText(r.maxResidual) + " [A]\n\n";
    // The headings match the padding below: a name of 4 and " = " make 7 characters before "data",
    // and a figure of 11 with one space makes 12 from there to "fit".
    out += "       data        fit\n";
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        out += PaddedTo(std::string(CheckedLabel(i).name), 4, 0) + " = " +
               PaddedTo(CheckedFigureOrDash(check.data.values[i]), 11, 0) + ' ' +
               CheckedFigureOrDash(check.fit.values[i]) + UnitSuffix(CheckedLabel(i).unit) + '\n';
    }
    // The table above is still printed for a dark curve. Leaving here replaces the notes on each
    // missing figure by a single line.
    if (check.darkCurve) return out + "(no check: a dark curve has no Voc, Isc, Pmax or FF)\n";
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        const std::string name(CheckedLabel(i).name);
        // A figure can lack a value in either column for different reasons, so each column has its
        // own note, the data's first.
        if (check.data.gaps[i]) out += "(data " + name + ": " + FigureGapText(*check.data.gaps[i]) + ")\n";
        if (check.fit.gaps[i]) out += "(fit " + name + ": " + FigureGapText(*check.fit.gaps[i]) + ")\n";
    }
    if (r.cells > 1) out += "(both columns: the module's, " + std::to_string(r.cells) + " cells in series)\n";
    return out;
}

// No cell needs quoting: names, units and numbers hold no comma, quote or line end.
std::string CsvLine(const TNamedEstimate& named)
{
    const TEstimate& e = named.estimate;
    std::string out =
        std::string(named.name) + ',' + std::string(named.unit) + ',' + RoundTripNumber(Shown(e).value) + ',';
    // The line already ends in a comma after the value, so these three leave stderr and both ends
    // of the interval empty and put "fixed" in the seventh column.
    if (e.fixed) return out + ",,,fixed\n";
    // An undetermined parameter has no standard error to show, but its low end is still written;
    // an infinite high end becomes an empty cell.
    out += e.determined ? RoundTripNumber(e.stderr) : "";
    out += ',' + RoundTripNumber(e.low) + ',' + (std::isinf(e.high) ? "" : RoundTripNumber(e.high));
    return out + (e.determined ? ",yes\n" : ",no\n");
}

std::string Csv(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "parameter,unit,value,stderr,ci95 low,ci95 high,determined\n";
    // Four commas after the value fill the row up to the seven columns of the header: S is given,
    // so it has no error, interval or verdict.
    out += "S,cm^2," + RoundTripNumber(r.parameters.S) + ",,,,\n";
    for (std::size_t i = 0; i < kFittedCount; ++i) out += CsvLine(Fitted(r, i));
    out += "T,K," + RoundTripNumber(r.parameters.T) + ",,,,\n";
    if (r.cells > 1) {
        // One comma more than usual after the name, for the unit a count does not have:
        // "cells,,60,,,," still makes seven columns.
        out += "cells,," + std::to_string(r.cells) + ",,,,\n";
        TNamedEstimate rs = ModuleRs(r), rsh = ModuleRsh(r);
        // CsvLine starts with the name, so the prefix turns "Rs" into "module Rs" and keeps the
        // row apart from the cell's.
        out += "module " + CsvLine(rs) + "module " + CsvLine(rsh);
    }
    out += "\npoints,rms residual [A],max residual [A],repeated voltages,sign rule,currents negated,density unit\n";
    out += std::to_string(r.pointCount) + ',' + RoundTripNumber(r.rmsResidual) + ',' + RoundTripNumber(r.maxResidual) +
           ',' + std::to_string(r.repeatedVoltages) + ',' + std::string(SignRuleName(r.reading.signRule)) +
           (r.reading.negated ? ",yes," : ",no,") + r.reading.densityUnit + '\n';
    // Each table has its own columns, and a blank line separates it from the one before.
    out += "\nfigure,unit,data,fit,data note,fit note\n";
    const auto value = [](const TCheckedColumn& c, std::size_t i) {
        // The figures have the window's rounded text here, unlike the parameters above with their
        // full digits.
        return c.values[i] ? FormatResult(*c.values[i]) : "";
    };
    const auto note = [](const TCheckedColumn& c, std::size_t i) {
        // The notes are sentences that may contain commas, so they are quoted; a figure without a
        // gap gets an empty cell.
        return c.gaps[i] ? CsvQuoted(FigureGapText(*c.gaps[i])) : "";
    };
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        out += std::string(CheckedLabel(i).name) + ',' + std::string(CheckedLabel(i).unit) + ',' +
               value(check.data, i) + ',' + value(check.fit, i) + ',' + note(check.data, i) + ',' + note(check.fit, i) +
               '\n';
    }
    return out;
}

// JSON has no notation for infinity or NaN, so null takes their place.
std::string JsonNumber(double value) { return std::isfinite(value) ? RoundTripNumber(value) : "null"; }

std::string JsonCheckedFigures(const TCheckedValues& values)
{
    std::string out;
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        // Missing figures are left out here and explained by JsonFigureNotes under the same names,
        // so the comma depends on what was already written.
        if (!values[i]) continue;
        if (!out.empty()) out += ", ";
        // The window's text is written as a JSON string, not as a number, which keeps it exactly
        // as displayed.
        out += JsonString(CheckedLabel(i).name) + ": " + JsonString(FormatResult(*values[i]));
    }
    return '{' + out + '}';
}

// Why each missing figure of a column is missing, by the figure's name.
std::string JsonFigureNotes(const TCheckedColumn& column)
{
    std::string out;
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        if (!column.gaps[i]) continue;
        if (!out.empty()) out += ", ";
        out += JsonString(CheckedLabel(i).name) + ": " + JsonString(FigureGapText(*column.gaps[i]));
    }
    return '{' + out + '}';
}

// Gives a name and its object without outer braces, so that the caller can join several in one
// object.
std::string JsonMember(const TNamedEstimate& named)
{
    const TEstimate& e = named.estimate;
    const TShown shown = Shown(e);
    std::string out = JsonString(named.name) + ": {\"value\": " + RoundTripNumber(shown.value);
    // A held parameter keeps the same members as the others, with nulls, and "fixed" tells a
    // reader why they are null.
    if (e.fixed) return out + ", \"stderr\": null, \"ci95\": [null, null], \"fixed\": true}";
    out += ", \"stderr\": " + (e.determined ? JsonNumber(e.stderr) : "null") + ", \"ci95\": [" + JsonNumber(e.low) +
           ", " + JsonNumber(e.high) + "]";
    // "determined" is written only when it is false, so a reader must take its absence as true.
    // "bound" then says which side "value" limits, which a null upper end alone would not show for
    // an upper bound.
    if (!e.determined) {
        out += std::string(", \"determined\": false, \"bound\": ") +
               (shown.as == TShownAs::LowerBound ? "\"lower\"" : "\"upper\"");
    }
    return out + '}';
}

std::string Json(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "{\n  \"parameters\": {";
    std::string units;
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        out += (i == 0 ? "\n    " : ",\n    ") + JsonMember(Fitted(r, i));
        // Ends in ", " each time because the units of S, T and the residuals are appended after
        // the last one.
        units += JsonString(kFittedNames[i]) + ": " + JsonString(kFittedUnits[i]) + ", ";
    }
    out += "\n  },\n";
    out += "  \"given\": {\"S\": " + RoundTripNumber(r.parameters.S) + ", \"T\": " + RoundTripNumber(r.parameters.T) +
           ", \"cells\": " + std::to_string(r.cells) + "},\n";
    // Written for a single cell too, unlike in text and csv, so the member can be relied on.
    out += "  \"module\": {" + JsonMember(ModuleRs(r)) + ", " + JsonMember(ModuleRsh(r)) + "},\n";
    out += "  \"units\": {" + units + "\"S\": \"cm^2\", \"T\": \"K\", \"rms\": \"A\", \"max\": \"A\"},\n";
    out += "  \"points\": " + std::to_string(r.pointCount) + ",\n";
    out += "  \"repeated voltages\": " + std::to_string(r.repeatedVoltages) + ",\n";
    out += "  \"currents\": {\"sign rule\": " + JsonString(SignRuleName(r.reading.signRule)) +
           ", \"negated\": " + (r.reading.negated ? "true" : "false") +
           ", \"density unit\": " + (r.reading.densityUnit.empty() ? "null" : JsonString(r.reading.densityUnit)) +
           "},\n";
    out += "  \"residuals\": {\"rms\": " + RoundTripNumber(r.rmsResidual) +
           ", \"max\": " + RoundTripNumber(r.maxResidual) + "},\n";
    out += "  \"check\": {\"data\": " + JsonCheckedFigures(check.data.values) +
           ", \"fit\": " + JsonCheckedFigures(check.fit.values) +
           ", \"notes\": {\"data\": " + JsonFigureNotes(check.data) + ", \"fit\": " + JsonFigureNotes(check.fit) +
           "}},\n  \"warnings\": [";
    for (std::size_t i = 0; i < r.warnings.size(); ++i)
        out += (i ? ", " : "") + JsonString(FitWarningText(r.warnings[i]));
    return out + "]\n}\n";
}

} // namespace

std::string FormatFitReport(const TFitSummary& result, const TFitCheck& check, TOutputFormat format)
{
    switch (format) {
    case TOutputFormat::Text: return Text(result, check);
    case TOutputFormat::Csv: return Csv(result, check);
    case TOutputFormat::Json: return Json(result, check);
    }
    // A value outside the enumerators falls back to the text form.
    return Text(result, check);
}
