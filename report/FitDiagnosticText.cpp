/*
 * Puts the fit's warnings, its refusals and the gaps in its check into English. Three functions
 * each switch on a kind and build one sentence from the fields that kind uses; small helpers add
 * the line number, the count with its noun, the parameter's name and unit, or the system's reason.
 * A field can mean different things from kind to kind, so whoever creates a diagnostic must fill
 * it as the matching case here reads it. A value outside the enumerators gives an empty string.
 */
#include "report/FitDiagnosticText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "numbertext/ReportNumber.h"
#include "numbertext/TextQuoting.h"

namespace {

// File names are shown longer than a field of the input, but as printable.
constexpr std::size_t kNameCharacters = 200;

// Only 1 takes the singular: "1 point", but "0 points" and "2 points".
std::string Count(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

std::string At(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// The parameter is turned into its place in the fitted tables, so name and unit come from the same
// index.
std::string Name(const TFitWarning& w) { return std::string(kFittedNames[FittedIndex(w.parameter)]); }

std::string UnitAfter(const TFitWarning& w)
{
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about " " + string.
    const std::string_view unit = kFittedUnits[FittedIndex(w.parameter)];
    // A parameter without a unit adds nothing, not even the space.
    std::string text;
    if (!unit.empty()) text.append(" ").append(unit);
    return text;
}

std::string FileName(const std::string& name) { return PrintableQuoted(name, kNameCharacters); }

// An error of 0 means that no system reason is known, and nothing is added. The text of strerror
// is copied into a string at once, since a later call may overwrite it.
std::string SystemReason(int error) { return error ? std::string(": ") + std::strerror(error) : ""; }

// Spells out the two sizes a fit can have, five parameters or the four left when Jph is held at 0;
// other counts appear as digits.
std::string ParameterCount(std::size_t count)
{
    switch (count) {
    case 4: return "four";
    case 5: return "five";
    default: return std::to_string(count);
    }
}

std::string HexByte(unsigned char byte)
{
    // "0x" and two digits take four characters and the final null a fifth, so 8 is enough. A byte
    // of 7 gives "0x07".
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

} // namespace

std::string FitWarningText(const TFitWarning& w)
{
    // No default label, so a compiler that checks switches over enumerations can point out a new
    // kind that has no text.
    switch (w.kind) {
    // The interval is open upwards: its reciprocal reaches 0, so only w.low is a bound, and w.high
    // is not shown.
    case TFitWarningKind::ReciprocalOpen:
        return Name(w) + " is not determined by the data (1/" + Name(w) + " cannot be told from 0): " + Name(w) +
               " > " + ShortText(w.low) + UnitAfter(w) + " at 95 %";
    // Both ends are shown, but only the upper one is given as a bound.
    case TFitWarningKind::IntervalOpen:
        return Name(w) + " is not determined by the data (its 95 % interval spans " + ShortText(w.low) + " to " +
               ShortText(w.high) + UnitAfter(w) + "): " + Name(w) + " < " + ShortText(w.high) + UnitAfter(w);
    // w.end is the value proposed in place of n. Both are printed in their shortest exact form, so
    // that what is typed in is the number meant.
    case TFitWarningKind::IdealityNearRange:
        return "n = " + ShortestNumber(w.value) + " lies outside 1 to 2, which the window refuses; " +
               ShortestNumber(w.end) + " lies within its 95 % interval or 1e-6 of it, so n = " + ShortestNumber(w.end) +
               " changes little";
    // No nearby value is proposed here; the interval is shown instead, with rounded ends.
    case TFitWarningKind::IdealityOutsideRange:
        return "n = " + ShortestNumber(w.value) +
               " lies outside 1 to 2, which the window refuses (95 %: " + ShortText(w.low) + " to " +
               ShortText(w.high) + ")";
    case TFitWarningKind::ResidualRuns:
        // A run is a stretch of residuals of one sign, so far fewer runs than expected means
        // deviations that follow the curve and not noise.
        return "the residuals keep one sign over long stretches (" + std::to_string(w.runs) + " runs where about " +
               std::to_string(w.expectedRuns) +
               " are expected): the single-diode model does not describe this curve (a kink, a second diode, a "
               "barrier?), so its values and intervals are not to be trusted";
    case TFitWarningKind::DarkCurve: return "no point with V > 0 and I < 0: a dark curve, fitted with Jph fixed at 0";
    }
    return {};
}

std::string FitRefusalText(const TFitRefusal& r)
{
    switch (r.kind) {
    case TFitRefusalKind::CannotOpen: return "cannot open " + FileName(r.text) + SystemReason(r.error);
    case TFitRefusalKind::CannotRead:
        // An empty name stands for standard input, which has no file name to quote.
        return r.text.empty() ? "cannot read standard input" + SystemReason(r.error)
                              : "cannot read " + FileName(r.text) + SystemReason(r.error);
    case TFitRefusalKind::IsDirectory: return "cannot read " + FileName(r.text) + ": Is a directory";
    case TFitRefusalKind::NotText:
        return At(r.line) + "the byte " + HexByte(r.byte) + " is not text: the input must be a table of numbers";
    // r.bigEndian only chooses the word; the advice is the same for both byte orders.
    case TFitRefusalKind::Utf16:
        return std::string("the input is UTF-16 text (") + (r.bigEndian ? "big" : "little") +
               "-endian): save it as UTF-8 or ASCII";
    case TFitRefusalKind::LineTooLong:
        return At(r.line) + "longer than " + std::to_string(r.limit) + " bytes: not a line of two numbers";
    case TFitRefusalKind::TooManyLines:
        return "more than " + std::to_string(r.limit) + " lines: the reader stops there";
    case TFitRefusalKind::TooManyPoints:
        return At(r.line) + "more than " + std::to_string(r.limit) + " points: the reader stops there";
    case TFitRefusalKind::FieldCount:
        // r.count is the number of fields found on the line, so an odd line reads "found 1 field"
        // or "found 3 fields".
        return At(r.line) + "two numbers expected (voltage, current), found " + Count(r.count, "field", "fields");
    case TFitRefusalKind::NotANumber: return At(r.line) + PrintableQuoted(r.text) + " is not a number";
    case TFitRefusalKind::NotFinite: return At(r.line) + PrintableQuoted(r.text) + " is not a finite number";
    case TFitRefusalKind::BeyondDoubleRange:
        return At(r.line) + PrintableQuoted(r.text) + " is beyond the double range";
    case TFitRefusalKind::UnknownUnit:
        // Here r.count is not a quantity but the column: 1 is the voltage, anything else the
        // current.
        if (r.count == 1) {
            return At(r.line) + "the voltage's unit " + PrintableQuoted(r.text) +
                   " is not known: write V, mV, uV or kV";
        }
        return At(r.line) + "the current's unit " + PrintableQuoted(r.text) +
               " is not known: write A, mA, uA, nA, pA or kA, or one of them per cm^2 or m^2";
    case TFitRefusalKind::AmbiguousComma:
        return At(r.line) + PrintableQuoted(r.text) +
               ": its commas may be decimal marks or separate columns: separate the columns with ';' or a tab";
    case TFitRefusalKind::MixedDecimalMarks:
        return At(r.line) + PrintableQuoted(r.text) +
               " has another decimal mark than the numbers before it: a file writes all its decimals alike";
    // r.count is the number of points there were and r.limit the number needed.
    case TFitRefusalKind::TooFewPoints:
        return Count(r.count, "point", "points") + ": the fit of five parameters needs at least " +
               std::to_string(r.limit);
    case TFitRefusalKind::SameVoltage:
        // r.value is the one voltage shared by the points; in the cases below it holds a current,
        // a largest voltage or an area.
        return "every point has the voltage " + ShortestNumber(r.value) + " V: a curve needs more than one voltage";
    case TFitRefusalKind::FlatCurve:
        return "the current is the same at every point: a flat curve shows neither diode nor shunt";
    case TFitRefusalKind::CurrentFalls:
        return "the current falls as the voltage rises: currents counted positive out of the cell need --sign source";
    // r.value is the current at 0 V in A. It tells this curve from a dark one, which would pass
    // through 0 A there.
    case TFitRefusalKind::LitWithoutGenerating:
        return "no point with V > 0 and I < 0, yet the current at 0 V is " + ShortText(r.value) +
               " A: a lit curve needs its generating part (a dark one passes through 0 A)";
    case TFitRefusalKind::NoDiodeTurnOn:
        return "no diode turn-on: fewer than " + std::to_string(r.limit) +
               " points rise above the straight line through the short-circuit part of the curve, so Jo, n and Rs "
               "cannot be determined";
    // A singular covariance means that some change of the parameters together leaves the fitted
    // curve the same to first order, so no separate errors can be given.
    case TFitRefusalKind::ParametersIndistinct:
        return "the data cannot tell the " + ParameterCount(r.count) +
               " parameters apart (the fit's covariance is singular)";
    case TFitRefusalKind::NotConverged:
        // The two ways to fail need different words: either the work limit ran out, or the search
        // stalled before it, with no step that improves the sum of squares. r.limit is read only
        // in the first.
        if (r.atLimit) {
            return "the fit did not converge within its work limit of " + std::to_string(r.limit) +
                   " evaluations of the model per point (" + Count(r.count, "iteration", "iterations") + ")";
        }
        return "the fit did not converge: after " + Count(r.count, "iteration", "iterations") +
               " no step lowers the sum of squares further";
    case TFitRefusalKind::ModelBeyondDoubleRange:
        // r.value is the largest voltage and r.other the largest current, both as magnitudes.
        return "the model's currents at the start of the fit lie beyond the range of a double for points up to |V| = " +
               ShortestNumber(r.value) + " V and |I| = " + ShortestNumber(r.other) + " A at the given T";
    case TFitRefusalKind::BeyondDoubleRangeResult:
        // The area is named because the result is tied to S as well as to the points.
        return "the fitted " + std::string(kFittedNames[FittedIndex(r.parameter)]) +
               " or its 95 % interval lies beyond the range of a double for the area S = " + ShortestNumber(r.value) +
               " cm^2 and these points";
    }
    return {};
}

std::string FigureGapText(TFigureGap gap)
{
    // The reports put these texts beside a missing figure. Some contain commas, such as "needs
    // Voc, Isc and Pmax", so a csv cell must quote them.
    switch (gap) {
    case TFigureGap::NoGeneratingPoint: return "no point with V > 0 and I < 0: a dark curve has no figures of merit";
    case TFigureGap::NoCurrentSignChange:
        return "the current does not change sign: the points stop short of open circuit";
    case TFigureGap::ZeroVoltageOutOfReach: return "no point at or near 0 V: the points stop short of short circuit";
    case TFigureGap::NoInteriorPowerMaximum:
        return "the power is largest at the first or last point: the points stop short of the maximum power point";
    case TFigureGap::MissingFactor: return "needs Voc, Isc and Pmax";
    case TFigureGap::BeyondDoubleRange: return "the points lie so far out that this figure is beyond a double";
    // The last two cases concern the fitted cell and not the measured points: the model cannot be
    // computed there, or it can but has no such point.
    case TFigureGap::ModelCannotEvaluate: return "the fitted cell lies outside the exact model's range";
    case TFigureGap::ModelHasNone: return "the fitted cell's curve has no such point";
    }
    return {};
}
