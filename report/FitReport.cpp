#include "report/FitReport.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "numbertext/NumberText.h"
#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

namespace {

// The label of the i-th checked figure.
const TFigureLabel& CheckedLabel(std::size_t i) { return LabelOf(kCheckedFigures[i]); }

enum class TBound { None, Lower, Upper };

// What a parameter's line shows: the fitted value, or the bound that
// replaces it when the data do not determine it.
struct TShown {
    double value;
    TBound bound;
};

TShown Shown(const TEstimate& e)
{
    if (e.determined) return {e.value, TBound::None};
    if (std::isinf(e.high)) return {e.low, TBound::Lower};
    return {e.high, TBound::Upper};
}

std::string Unit(std::string_view unit) { return unit.empty() ? "" : " [" + std::string(unit) + "]"; }

// The window's text of a checked figure, "-" where it cannot be had.
std::string CheckedFigureOrDash(const std::optional<double>& value) { return value ? FormatResult(*value) : "-"; }

std::string Text(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "S    = " + ShortestNumber(r.parameters.S) + " [cm^2]\n";
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        const TEstimate& e = r.estimates[i];
        const TShown shown = Shown(e);
        std::string line = PaddedTo(std::string(kFittedNames[i]), 4, 0) + " = " + ShortestNumber(shown.value) +
                           Unit(kFittedUnits[i]);
        line = PaddedTo(line, 40, 0) + "  ";
        const double half = (e.high - e.low) / 2;
        switch (shown.bound) {
        case TBound::None:
            line += "stderr " + ShortText(e.stderr) + ", 95 %: " + IntervalEndText(e.low, e.value, half) + " to " +
                    IntervalEndText(e.high, e.value, half);
            break;
        case TBound::Lower: line += "not determined: at least this at 95 %"; break;
        case TBound::Upper: line += "not determined: at most this at 95 %"; break;
        }
        out += line + '\n';
    }
    out += "T    = " + ShortestNumber(r.parameters.T) + " [K]\n\n";
    out += "points       = " + std::to_string(r.pointCount) + '\n';
    out += "RMS residual = " + ShortText(r.rmsResidual) + " [A]\n";
    out += "max residual = " + ShortText(r.maxResidual) + " [A]\n\n";
    out += "       data        fit\n";
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        out += PaddedTo(std::string(CheckedLabel(i).name), 4, 0) + " = " + PaddedTo(CheckedFigureOrDash(check.data[i]), 11, 0) + ' ' +
               CheckedFigureOrDash(check.fit[i]) + Unit(CheckedLabel(i).unit) + '\n';
    }
    if (check.sweepProblem) out += "(" + *check.sweepProblem + ")\n";
    return out;
}

// No cell needs quoting: names, units and numbers hold no comma, quote or line end.
std::string Csv(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "parameter,unit,value,stderr,ci95 low,ci95 high,determined\n";
    out += "S,cm^2," + RoundTripNumber(r.parameters.S) + ",,,,\n";
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        const TEstimate& e = r.estimates[i];
        const TShown shown = Shown(e);
        out += std::string(kFittedNames[i]) + ',' + std::string(kFittedUnits[i]) + ',' + RoundTripNumber(shown.value) + ',';
        out += e.determined ? RoundTripNumber(e.stderr) : "";
        out += ',' + RoundTripNumber(e.low) + ',' + (std::isinf(e.high) ? "" : RoundTripNumber(e.high));
        out += e.determined ? ",yes\n" : ",no\n";
    }
    out += "T,K," + RoundTripNumber(r.parameters.T) + ",,,,\n";
    out += "\npoints,rms residual [A],max residual [A]\n";
    out += std::to_string(r.pointCount) + ',' + RoundTripNumber(r.rmsResidual) + ',' + RoundTripNumber(r.maxResidual) + '\n';
    out += "\nfigure,unit,data,fit\n";
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        out += std::string(CheckedLabel(i).name) + ',' + std::string(CheckedLabel(i).unit) + ',' +
               (check.data[i] ? FormatResult(*check.data[i]) : "") + ',' +
               (check.fit[i] ? FormatResult(*check.fit[i]) : "") + '\n';
    }
    return out;
}

std::string JsonNumber(double value) { return std::isfinite(value) ? RoundTripNumber(value) : "null"; }

std::string JsonCheckedFigures(const TCheckedValues& values)
{
    std::string out;
    for (std::size_t i = 0; i < kCheckedFigures.size(); ++i) {
        if (!values[i]) continue;
        if (!out.empty()) out += ", ";
        out += JsonString(CheckedLabel(i).name) + ": " + JsonString(FormatResult(*values[i]));
    }
    return '{' + out + '}';
}

std::string Json(const TFitSummary& r, const TFitCheck& check)
{
    std::string out = "{\n  \"parameters\": {";
    std::string units;
    for (std::size_t i = 0; i < kFittedCount; ++i) {
        const TEstimate& e = r.estimates[i];
        const TShown shown = Shown(e);
        out += i == 0 ? "\n    " : ",\n    ";
        out += JsonString(kFittedNames[i]) + ": {\"value\": " + RoundTripNumber(shown.value) +
               ", \"stderr\": " + (e.determined ? JsonNumber(e.stderr) : "null") + ", \"ci95\": [" +
               JsonNumber(e.low) + ", " + JsonNumber(e.high) + "]";
        if (!e.determined) {
            out += std::string(", \"determined\": false, \"bound\": ") +
                   (shown.bound == TBound::Lower ? "\"lower\"" : "\"upper\"");
        }
        out += '}';
        units += JsonString(kFittedNames[i]) + ": " + JsonString(kFittedUnits[i]) + ", ";
    }
    out += "\n  },\n";
    out += "  \"given\": {\"S\": " + RoundTripNumber(r.parameters.S) + ", \"T\": " + RoundTripNumber(r.parameters.T) + "},\n";
    out += "  \"units\": {" + units + "\"S\": \"cm^2\", \"T\": \"K\", \"rms\": \"A\", \"max\": \"A\"},\n";
    out += "  \"points\": " + std::to_string(r.pointCount) + ",\n";
    out += "  \"residuals\": {\"rms\": " + RoundTripNumber(r.rmsResidual) + ", \"max\": " + RoundTripNumber(r.maxResidual) + "},\n";
    out += "  \"check\": {\"data\": " + JsonCheckedFigures(check.data) + ", \"fit\": " + JsonCheckedFigures(check.fit);
    if (check.sweepProblem) out += ", \"sweep problem\": " + JsonString(*check.sweepProblem);
    out += "},\n  \"warnings\": [";
    for (std::size_t i = 0; i < r.warnings.size(); ++i) out += (i ? ", " : "") + JsonString(r.warnings[i]);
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
    return Text(result, check);
}
