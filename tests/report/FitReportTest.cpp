// The fit's diagnostics in English, from their data, and the three report
// formats of what a recorded curve cannot show at once: a lower and an upper
// bound, a fixed Jph, a module and repeated voltages.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "report/FitDiagnosticText.h"
#include "report/FitReport.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

// One warning with the sentence expected for it. The name follows gtest's rule for parameter
// names: unique in its table, letters and digits.
struct TWarningRow {
    const char* name;
    TFitWarning warning;
    const char* text;
};

// The two open kinds end in different bounds: ReciprocalOpen gives the lower end (Rsh >
// 1.886e+06), IntervalOpen shows both ends and then the upper one (n < 25). n has no unit, so none
// follows its numbers. IdealityNearOne is printed with 16 digits because it is only about 3.3e-6
// below 1: at six digits it would read 0.999997, and at four it would read 1, which is not outside
// the range at all.
const TWarningRow kWarnings[] = {
    {"RshOpen",
     {.kind = TFitWarningKind::ReciprocalOpen, .parameter = TFitted::Rsh, .low = 1.886e6, .high = INFINITY},
     "Rsh is not determined by the data (1/Rsh cannot be told from 0): Rsh > 1.886e+06 ohm at 95 %"},
    {"JoOpen",
     {.kind = TFitWarningKind::IntervalOpen, .parameter = TFitted::Jo, .low = 1.234e-15, .high = 5.678e-11},
     "Jo is not determined by the data (its 95 % interval spans 1.234e-15 to 5.678e-11 A/cm^2): Jo < 5.678e-11 "
     "A/cm^2"},
    {"NOpen",
     {.kind = TFitWarningKind::IntervalOpen, .parameter = TFitted::n, .low = 0.1, .high = 25},
     "n is not determined by the data (its 95 % interval spans 0.1 to 25): n < 25"},
    {"IdealityNearOne",
     {.kind = TFitWarningKind::IdealityNearRange, .parameter = TFitted::n, .value = 0.9999966690611097, .end = 1},
     "n = 0.9999966690611097 lies outside 1 to 2, which the window refuses; 1 lies within its 95 % interval or 1e-6 "
     "of it, so n = 1 changes little"},
    {"IdealityOutside",
     {.kind = TFitWarningKind::IdealityOutsideRange,
      .parameter = TFitted::n,
      .value = 46.8,
      .low = 46.79,
      .high = 46.81},
     "n = 46.8 lies outside 1 to 2, which the window refuses (95 %: 46.79 to 46.81)"},
    {"ResidualRuns",
     {.kind = TFitWarningKind::ResidualRuns, .runs = 7, .expectedRuns = 51},
     "the residuals keep one sign over long stretches (7 runs where about 51 are expected): the single-diode model "
     "does not describe this curve (a kink, a second diode, a barrier?), so its values and intervals are not to be "
     "trusted"},
    {"Dark",
     {.kind = TFitWarningKind::DarkCurve},
     "no point with V > 0 and I < 0: a dark curve, fitted with Jph fixed at 0"},
};

// A suite separate from RefusalText below, since a fixture has one parameter type and the two
// tables have different rows.
class WarningText : public testing::TestWithParam<TWarningRow> {};

// A row passes only if the whole sentence matches, so the table also fixes how numbers are rounded
// and where units stand.
TEST_P(WarningText, IsWrittenFromItsData) { EXPECT_EQ(FitWarningText(GetParam().warning), GetParam().text); }

// Names the tests after the rows, as in Kinds/WarningText.IsWrittenFromItsData/RshOpen, so a
// single sentence can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Kinds, WarningText, testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

// The same shape as TWarningRow, for the reasons a fit is not made or not finished.
struct TRefusalRow {
    const char* name;
    // The meaning of count depends on the kind: the fields found for FieldCount, the points for
    // TooFewPoints, the parameters for ParametersIndistinct, the iterations for NotConverged, and
    // for UnknownUnit the column, where 1 is the voltage and 2 the current. A new row must follow
    // the use its kind makes of it.
    TFitRefusal refusal;
    const char* text;
};

// Several kinds have more than one row because their sentence branches: CannotRead without a name
// means standard input, UnknownUnit lists other units for column 2 than for column 1, and atLimit
// chooses between the two endings of NotConverged. The counts of 1 check the singular, "1 point"
// and "1 field". Bytes that would break the line are escaped, so a newline in a file name comes
// out as \x0a. The endings for ENOENT and EIO are the system's own error texts, so those rows
// depend on the C library's wording.
const TRefusalRow kRefusals[] = {
    {"CannotOpen",
     {.kind = TFitRefusalKind::CannotOpen, .text = "curve.csv", .error = ENOENT},
     "cannot open 'curve.csv': No such file or directory"},
    {"CannotReadFile",
     {.kind = TFitRefusalKind::CannotRead, .text = "curve.csv", .error = EIO},
     "cannot read 'curve.csv': Input/output error"},
    {"CannotReadStandardInput", {.kind = TFitRefusalKind::CannotRead}, "cannot read standard input"},
    {"IsDirectory", {.kind = TFitRefusalKind::IsDirectory, .text = "/tmp"}, "cannot read '/tmp': Is a directory"},
    {"NameWithAControlCharacter",
     {.kind = TFitRefusalKind::CannotOpen, .text = "a\nb.csv", .error = ENOENT},
     "cannot open 'a\\x0ab.csv': No such file or directory"},
    {"NotText",
     {.kind = TFitRefusalKind::NotText, .line = 3, .byte = 0x00},
     "line 3: the byte 0x00 is not text: the input must be a table of numbers"},
    {"Utf16LittleEndian",
     {.kind = TFitRefusalKind::Utf16, .bigEndian = false},
     "the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII"},
    {"Utf16BigEndian",
     {.kind = TFitRefusalKind::Utf16, .bigEndian = true},
     "the input is UTF-16 text (big-endian): save it as UTF-8 or ASCII"},
    {"LineTooLong",
     {.kind = TFitRefusalKind::LineTooLong, .line = 12, .limit = 4096},
     "line 12: longer than 4096 bytes: not a line of two numbers"},
    {"TooManyLines",
     {.kind = TFitRefusalKind::TooManyLines, .limit = 20000000},
     "more than 20000000 lines: the reader stops there"},
    {"TooManyPoints",
     {.kind = TFitRefusalKind::TooManyPoints, .line = 10000002, .limit = 10000000},
     "line 10000002: more than 10000000 points: the reader stops there"},
    {"OneField",
     {.kind = TFitRefusalKind::FieldCount, .line = 4, .count = 1},
     "line 4: two numbers expected (voltage, current), found 1 field"},
    {"NotANumber", {.kind = TFitRefusalKind::NotANumber, .line = 3, .text = "abc"}, "line 3: 'abc' is not a number"},
    {"NotFinite",
     {.kind = TFitRefusalKind::NotFinite, .line = 2, .text = "NaN"},
     "line 2: 'NaN' is not a finite number"},
    {"BeyondDoubleRange",
     {.kind = TFitRefusalKind::BeyondDoubleRange, .line = 2, .text = "1e999"},
     "line 2: '1e999' is beyond the double range"},
    {"UnknownVoltageUnit",
     {.kind = TFitRefusalKind::UnknownUnit, .line = 1, .count = 1, .text = "Volt (rms)"},
     "line 1: the voltage's unit 'Volt (rms)' is not known: write V, mV, uV or kV"},
    {"UnknownCurrentUnit",
     {.kind = TFitRefusalKind::UnknownUnit, .line = 1, .count = 2, .text = "mA/in2"},
     "line 1: the current's unit 'mA/in2' is not known: write A, mA, uA, nA, pA or kA, or one of them per cm^2 or "
     "m^2"},
    {"AmbiguousComma",
     {.kind = TFitRefusalKind::AmbiguousComma, .line = 3, .text = "0,5,-0,003"},
     "line 3: '0,5,-0,003': its commas may be decimal marks or separate columns: separate the columns with ';' or a "
     "tab"},
    {"MixedDecimalMarks",
     {.kind = TFitRefusalKind::MixedDecimalMarks, .line = 4, .text = "0,25"},
     "line 4: '0,25' has another decimal mark than the numbers before it: a file writes all its decimals alike"},
    {"OnePoint",
     {.kind = TFitRefusalKind::TooFewPoints, .count = 1, .limit = 6},
     "1 point: the fit of five parameters needs at least 6"},
    {"SameVoltage",
     {.kind = TFitRefusalKind::SameVoltage, .value = 0.5},
     "every point has the voltage 0.5 V: a curve needs more than one voltage"},
    {"FlatCurve",
     {.kind = TFitRefusalKind::FlatCurve},
     "the current is the same at every point: a flat curve shows neither diode nor shunt"},
    {"CurrentFalls",
     {.kind = TFitRefusalKind::CurrentFalls, .value = 0.005, .other = -0.001},
     "the current falls as the voltage rises: currents counted positive out of the cell need --sign source"},
    {"LitWithoutGenerating",
     {.kind = TFitRefusalKind::LitWithoutGenerating, .value = -0.004925},
     "no point with V > 0 and I < 0, yet the current at 0 V is -0.004925 A: a lit curve needs its generating part "
     "(a dark one passes through 0 A)"},
    {"NoDiodeTurnOn",
     {.kind = TFitRefusalKind::NoDiodeTurnOn, .limit = 3},
     "no diode turn-on: fewer than 3 points rise above the straight line through the short-circuit part of the curve, "
     "so Jo, n and Rs cannot be determined"},
    {"FiveIndistinct",
     {.kind = TFitRefusalKind::ParametersIndistinct, .count = 5},
     "the data cannot tell the five parameters apart (the fit's covariance is singular)"},
    {"FourIndistinct",
     {.kind = TFitRefusalKind::ParametersIndistinct, .count = 4},
     "the data cannot tell the four parameters apart (the fit's covariance is singular)"},
    {"AtTheWorkLimit",
     {.kind = TFitRefusalKind::NotConverged, .count = 1, .limit = 500, .atLimit = true},
     "the fit did not converge within its work limit of 500 evaluations of the model per point (1 iteration)"},
    {"NoStepLowers",
     {.kind = TFitRefusalKind::NotConverged, .count = 1, .limit = 500, .atLimit = false},
     "the fit did not converge: after 1 iteration no step lowers the sum of squares further"},
    {"ModelBeyondDoubleRange",
     {.kind = TFitRefusalKind::ModelBeyondDoubleRange, .value = 1e308, .other = 0.00647358},
     "the model's currents at the start of the fit lie beyond the range of a double for points up to |V| = 1e+308 V "
     "and |I| = 0.00647358 A at the given T"},
    {"BeyondDoubleRangeResult",
     {.kind = TFitRefusalKind::BeyondDoubleRangeResult, .value = 1e-300, .parameter = TFitted::Jph},
     "the fitted Jph or its 95 % interval lies beyond the range of a double for the area S = 1e-300 cm^2 and these "
     "points"},
};

// The fixture for the refusals; GetParam() gives the test body one TRefusalRow at a time.
class RefusalText : public testing::TestWithParam<TRefusalRow> {};

// Calls the text function directly with hand-made data, so no file has to be missing and no fit
// has to fail to reach a sentence.
TEST_P(RefusalText, IsWrittenFromItsData) { EXPECT_EQ(FitRefusalText(GetParam().refusal), GetParam().text); }

// The prefix Kinds is used for the warnings as well. That is allowed, because the full test name
// also holds the suite's name, which differs.
INSTANTIATE_TEST_SUITE_P(Kinds, RefusalText, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// How many different texts `text` gives the kinds, each of which must have one.
template <typename TKinds, typename TText>
std::size_t DistinctTexts(const TKinds& kinds, TText text)
{
    // A set keeps equal strings once, so its size falls below the number of kinds as soon as two
    // kinds share a text.
    std::set<std::string> texts;
    for (const auto kind : kinds) {
        const std::string written = text(kind);
        // The size alone would miss a single kind without a text, since one empty string counts as
        // a distinct entry. This check catches it and prints the kind's number.
        EXPECT_FALSE(written.empty()) << static_cast<int>(kind);
        texts.insert(written);
    }
    return texts.size();
}

// Every kind has a sentence of its own, also one added to its enumeration
// later: a kind that shares another's text, or ends without one, is caught.
TEST(DiagnosticTexts, EveryKindHasItsOwn)
{
    // Just the kind is set and the other members keep their defaults, so two sentences must differ
    // in their words and not merely in their numbers. The lambda wraps the kind in a refusal
    // because the text function takes the whole struct. The expected count comes from the list of
    // kinds, so a kind must be in that list to be checked.
    EXPECT_EQ(DistinctTexts(kFitRefusalKinds, [](TFitRefusalKind kind) { return FitRefusalText({.kind = kind}); }),
              kFitRefusalKinds.size());
    EXPECT_EQ(DistinctTexts(kFitWarningKinds, [](TFitWarningKind kind) { return FitWarningText({.kind = kind}); }),
              kFitWarningKinds.size());
    // FigureGapText takes the bare gap, so it can be passed without a lambda.
    EXPECT_EQ(DistinctTexts(kFigureGaps, FigureGapText), kFigureGaps.size());
}

// ---- The reports ------------------------------------------------------------

// A dark module curve of 2 cells whose Jo is open upwards and whose Rsh
// is open upwards, with 3 repeated voltages, read from a file of densities
// counted out of the cell.
TFitSummary OpenDarkModule()
{
    TFitSummary s;
    // The order is S, Jo, Jph, Rs, Rsh, n, T, the same as the lines of the text report. Jph is 0
    // because a dark curve has no photocurrent, and Rsh is infinite because its reciprocal cannot
    // be told from 0.
    s.parameters = {0.5, 2e-10, 0, 1.5, std::numeric_limits<double>::infinity(), 1.6, 300};
    // An estimate holds the value, its standard error, the low and high ends of the 95 % interval,
    // and then the flags determined and fixed. Jo is not determined, so the reports give its upper
    // end, 3e-09, in place of the fitted 2e-10. The two numbers differ so that a report showing
    // the wrong one fails.
    s.estimates[0] = {2e-10, 0, 1e-12, 3e-9, false, false};
    // Fixed and not fitted: the zeros for the error and the interval are fillers, and the reports
    // must leave them out instead of printing an exact 0.
    s.estimates[1] = {0, 0, 0, 0, true, true};
    s.estimates[2] = {1.5, 0.25, 1, 2, true, false};
    // Open on the other side than Jo: the high end is infinite, so the reports give the low end,
    // 5000, as a lower bound.
    s.estimates[3] = {std::numeric_limits<double>::infinity(), 0,     5000,
                      std::numeric_limits<double>::infinity(), false, false};
    s.estimates[4] = {1.6, 0.05, 1.5, 1.7, true, false};
    s.cells = 2;
    // In a series string the resistances add, so each figure is the cell's times 2: 1.5 becomes 3,
    // the error 0.25 becomes 0.5, and the interval 1 to 2 becomes 2 to 4.
    s.moduleRs = {3, 0.5, 2, 4, true, false};
    // The cell's lower bound of 5000 doubles to 10000. The value and the high end stay infinite.
    s.moduleRsh = {std::numeric_limits<double>::infinity(), 0,     10000,
                   std::numeric_limits<double>::infinity(), false, false};
    s.pointCount = 40;
    s.repeatedVoltages = 3;
    s.rmsResidual = 1e-6;
    s.maxResidual = 3e-6;
    // Of the three formats, the json report alone is expected to show this warning. The text and
    // csv reports below have no line for it.
    s.warnings = {{.kind = TFitWarningKind::DarkCurve}};
    // The area repeats S from the parameters, 0.5, since the density line of the text report
    // prints the factor that turned the file's densities into currents.
    s.reading = {.signRule = TSignRule::Source, .negated = true, .densityUnit = "mA/cm^2", .area = 0.5};
    return s;
}

// The check that goes with a dark curve: no figure has a value, and each has a reason for that.
TFitCheck DarkCheck()
{
    TFitCheck check;
    check.darkCurve = true;
    // The values are left empty and the gaps are filled for both columns. The reports take the
    // dash or the empty cell from the missing value and the note from the gap, so the two must
    // agree.
    check.data.gaps.fill(TFigureGap::NoGeneratingPoint);
    check.fit.gaps.fill(TFigureGap::NoGeneratingPoint);
    return check;
}

// Compares the report as a whole, so that the order of the lines, the padding before the notes and
// the blank lines between the blocks are held too.
TEST(FormatFitReport, TextShowsBoundsTheFixedJphTheModuleAndTheRepeats)
{
    // The bounds 3e-09 and 5000 stand where a value would, with a note that says on which side
    // they bound. The dark curve gets one closing line in place of eight equal notes, four figures
    // in two columns.
    EXPECT_EQ(FormatFitReport(OpenDarkModule(), DarkCheck(), TOutputFormat::Text),
              "S    = 0.5 [cm^2]\n"
              "Jo   = 3e-09 [A/cm^2]                     not determined: at most this at 95 %\n"
              "Jph  = 0 [A/cm^2]                         fixed at 0, not fitted: a dark curve\n"
              "Rs   = 1.5 [ohm]                          stderr 0.25, 95 %: 1 to 2\n"
              "Rsh  = 5000 [ohm]                         not determined: at least this at 95 %\n"
              "n    = 1.6                                stderr 0.05, 95 %: 1.5 to 1.7\n"
              "T    = 300 [K]\n"
              "\n"
              "module of 2 cells in series (the values above are one cell's):\n"
              "Rs   = 3 [ohm]                            stderr 0.5, 95 %: 2 to 4\n"
              "Rsh  = 10000 [ohm]                        not determined: at least this at 95 %\n"
              "\n"
              "points       = 40\n"
              "repeated     = 3 voltages with more than one point\n"
              "sign         = negated: counted out of the cell (--sign=source)\n"
              "density      = the file's currents are densities in mA/cm^2, times S = 0.5 cm^2\n"
              "RMS residual = 1e-06 [A]\n"
              "max residual = 3e-06 [A]\n"
              "\n"
              "       data        fit\n"
              "Voc  = -           - [V]\n"
              "Isc  = -           - [A]\n"
              "Pmax = -           - [W]\n"
              "FF   = -           -\n"
              "(no check: a dark curve has no Voc, Isc, Pmax or FF)\n");
}

// The same summary as a table for programs: the notes of the text report become the column
// "determined", which reads yes, no or fixed.
TEST(FormatFitReport, CsvShowsBoundsTheFixedJphTheModuleAndTheRepeats)
{
    // An undetermined row has no standard error, and an infinite end is an empty cell: Rsh reads
    // 5000,,5000,,no. Jo keeps both ends because both are finite. The numbers have 17 significant
    // digits, so 1.6 appears as 1.6000000000000001 and 1e-12 as 9.9999999999999998e-13. Rows
    // without an interval, such as S, T and cells, still carry their commas, which keeps seven
    // columns in the first table. The notes are quoted, one for the data and one for the fit.
    EXPECT_EQ(FormatFitReport(OpenDarkModule(), DarkCheck(), TOutputFormat::Csv),
              "parameter,unit,value,stderr,ci95 low,ci95 high,determined\n"
              "S,cm^2,0.5,,,,\n"
              "Jo,A/cm^2,3e-09,,9.9999999999999998e-13,3e-09,no\n"
              "Jph,A/cm^2,0,,,,fixed\n"
              "Rs,ohm,1.5,0.25,1,2,yes\n"
              "Rsh,ohm,5000,,5000,,no\n"
              "n,,1.6000000000000001,0.050000000000000003,1.5,1.7,yes\n"
              "T,K,300,,,,\n"
              "cells,,2,,,,\n"
              "module Rs,ohm,3,0.5,2,4,yes\n"
              "module Rsh,ohm,10000,,10000,,no\n"
              "\n"
              "points,rms residual [A],max residual [A],repeated voltages,sign rule,currents negated,density unit\n"
              "40,9.9999999999999995e-07,3.0000000000000001e-06,3,source,yes,mA/cm^2\n"
              "\n"
              "figure,unit,data,fit,data note,fit note\n"
              "Voc,V,,,\"no point with V > 0 and I < 0: a dark curve has no figures of merit\","
              "\"no point with V > 0 and I < 0: a dark curve has no figures of merit\"\n"
              "Isc,A,,,\"no point with V > 0 and I < 0: a dark curve has no figures of merit\","
              "\"no point with V > 0 and I < 0: a dark curve has no figures of merit\"\n"
              "Pmax,W,,,\"no point with V > 0 and I < 0: a dark curve has no figures of merit\","
              "\"no point with V > 0 and I < 0: a dark curve has no figures of merit\"\n"
              "FF,,,,\"no point with V > 0 and I < 0: a dark curve has no figures of merit\","
              "\"no point with V > 0 and I < 0: a dark curve has no figures of merit\"\n");
}

// A dark curve's note for each of the four figures, as json lists them.
std::string DarkNotes()
{
    // Built once because the expected json holds the same object twice, for the data and for the
    // fit. The sentence is spelled out and not fetched from FigureGapText, so a change of wording
    // there shows up as a failure.
    const std::string note = "\"no point with V > 0 and I < 0: a dark curve has no figures of merit\"";
    return "{\"Voc\": " + note + ", \"Isc\": " + note + ", \"Pmax\": " + note + ", \"FF\": " + note + "}";
}

// Holds the json to the character, including the spaces and line breaks that a json reader would
// ignore.
TEST(FormatFitReport, JsonShowsBoundsTheFixedJphTheModuleAndTheRepeats)
{
    // json has no infinity, so the open end of Rsh is null and "bound" says which side the value
    // limits: upper for Jo, lower for Rsh. The fixed Jph has "fixed" instead of "determined" and
    // null for both ends. The "determined" member appears where it is false and is left out for Rs
    // and n. The figures of the check are empty objects, and their reasons stand under "notes".
    EXPECT_EQ(
        FormatFitReport(OpenDarkModule(), DarkCheck(), TOutputFormat::Json),
        "{\n"
        "  \"parameters\": {\n"
        "    \"Jo\": {\"value\": 3e-09, \"stderr\": null, \"ci95\": [9.9999999999999998e-13, 3e-09], "
        "\"determined\": false, \"bound\": \"upper\"},\n"
        "    \"Jph\": {\"value\": 0, \"stderr\": null, \"ci95\": [null, null], \"fixed\": true},\n"
        "    \"Rs\": {\"value\": 1.5, \"stderr\": 0.25, \"ci95\": [1, 2]},\n"
        "    \"Rsh\": {\"value\": 5000, \"stderr\": null, \"ci95\": [5000, null], \"determined\": false, \"bound\": "
        "\"lower\"},\n"
        "    \"n\": {\"value\": 1.6000000000000001, \"stderr\": 0.050000000000000003, \"ci95\": [1.5, 1.7]}\n"
        "  },\n"
        "  \"given\": {\"S\": 0.5, \"T\": 300, \"cells\": 2},\n"
        "  \"module\": {\"Rs\": {\"value\": 3, \"stderr\": 0.5, \"ci95\": [2, 4]}, \"Rsh\": {\"value\": 10000, "
        "\"stderr\": null, \"ci95\": [10000, null], \"determined\": false, \"bound\": \"lower\"}},\n"
        "  \"units\": {\"Jo\": \"A/cm^2\", \"Jph\": \"A/cm^2\", \"Rs\": \"ohm\", \"Rsh\": \"ohm\", \"n\": \"\", "
        "\"S\": \"cm^2\", \"T\": \"K\", \"rms\": \"A\", \"max\": \"A\"},\n"
        "  \"points\": 40,\n"
        "  \"repeated voltages\": 3,\n"
        "  \"currents\": {\"sign rule\": \"source\", \"negated\": true, \"density unit\": \"mA/cm^2\"},\n"
        "  \"residuals\": {\"rms\": 9.9999999999999995e-07, \"max\": 3.0000000000000001e-06},\n"
        "  \"check\": {\"data\": {}, \"fit\": {}, \"notes\": {\"data\": " +
            DarkNotes() + ", \"fit\": " + DarkNotes() +
            "}},\n"
            "  \"warnings\": [\"no point with V > 0 and I < 0: a dark curve, fitted with Jph fixed at 0\"]\n"
            "}\n");
}

// A module's check whose points stop short of open circuit: each format
// names each missing figure and why, and says that both columns are the
// module's.
TEST(FormatFitReport, NamesEachMissingFigureAndWhyInEveryFormat)
{
    TFitSummary module = OpenDarkModule();
    // Changes the count that the last line of the text names. The module resistances still belong
    // to 2 cells, which does not matter here: the comparisons below start after them or look at
    // the check alone.
    module.cells = 36;
    TFitCheck check;
    // The order is Voc, Isc, Pmax, FF, in the values as in the gaps.
    check.data.values = {std::nullopt, 1.0315, 11.5635, std::nullopt};
    // A gap stands exactly where a value is missing. FF is Pmax / (Voc * Isc), so without Voc it
    // is missing as well, but with a reason of its own that names what it needs.
    check.data.gaps = {TFigureGap::NoCurrentSignChange, std::nullopt, std::nullopt, TFigureGap::MissingFactor};
    // The fit has all four figures and so needs no gaps. They agree with one another: 11.550744 /
    // (16.777065 * 1.029881) is 0.6685.
    check.fit.values = {16.777065, 1.029881, 11.550744, 0.668509};

    const std::string text = FormatFitReport(module, check, TOutputFormat::Text);
    // Cut from the heading of the check to the end, so what comes before it is left to the tests
    // above. Each note names its column and figure, as in "data Voc". The closing line about the
    // 36 cells appears because this check is not marked as dark.
    EXPECT_EQ(text.substr(text.find("       data")),
              "       data        fit\n"
              "Voc  = -           16.777065 [V]\n"
              "Isc  = 1.0315      1.029881 [A]\n"
              "Pmax = 11.5635     11.550744 [W]\n"
              "FF   = -           0.668509\n"
              "(data Voc: the current does not change sign: the points stop short of open circuit)\n"
              "(data FF: needs Voc, Isc and Pmax)\n"
              "(both columns: the module's, 36 cells in series)\n");
    const std::string csv = FormatFitReport(module, check, TOutputFormat::Csv);
    // Each row ends with two note cells. When the data has a note and the fit has none, the line
    // ends in a comma.
    EXPECT_EQ(csv.substr(csv.find("figure,")),
              "figure,unit,data,fit,data note,fit note\n"
              "Voc,V,,16.777065,\"the current does not change sign: the points stop short of open circuit\",\n"
              "Isc,A,1.0315,1.029881,,\n"
              "Pmax,W,11.5635,11.550744,,\n"
              "FF,,,0.668509,\"needs Voc, Isc and Pmax\",\n");
    const std::string json = FormatFitReport(module, check, TOutputFormat::Json);
    // The figures are json strings here, unlike the numbers of the parameters. A missing figure is
    // left out of "data" and named under "notes", and the fit, which lacks nothing, has empty
    // notes.
    EXPECT_NE(json.find("  \"check\": {\"data\": {\"Isc\": \"1.0315\", \"Pmax\": \"11.5635\"}, \"fit\": {\"Voc\": "
                        "\"16.777065\", \"Isc\": \"1.029881\", \"Pmax\": \"11.550744\", \"FF\": \"0.668509\"}, "
                        "\"notes\": {\"data\": {\"Voc\": \"the current does not change sign: the points stop short of "
                        "open circuit\", \"FF\": \"needs Voc, Isc and Pmax\"}, \"fit\": {}}},\n"),
              std::string::npos)
        << json;
}

// One way the currents were read, with the piece each of the three formats must write for it.
struct TReadingRow {
    const char* name;
    // Replaces the summary's whole reading, so members a row does not name go back to their
    // defaults and not to those of OpenDarkModule.
    TCurveReading reading;
    const char* text; // the lines between "points" and "RMS residual"
    const char* csv;  // the last three cells of the points line
    const char* json; // the "currents" member
};

// Without a negation or a density the text has no line at all, while csv and json still say so,
// with "no" and an empty cell or with false and null. A negation under Auto gives its reason, the
// falling current, which the one under Source in the reports above does not. The area of
// LoadDensity, 1e4, differs from the summary's S of 0.5, so the expected line shows that the
// factor is taken from the reading.
const TReadingRow kReadings[] = {
    {"AutoKept",
     {.signRule = TSignRule::Auto},
     "",
     "auto,no,",
     "{\"sign rule\": \"auto\", \"negated\": false, \"density unit\": null}"},
    {"AutoNegated",
     {.signRule = TSignRule::Auto, .negated = true},
     "sign         = negated: the current falls as the voltage rises, so it counts out of the cell (--sign=auto)\n",
     "auto,yes,",
     "{\"sign rule\": \"auto\", \"negated\": true, \"density unit\": null}"},
    {"LoadDensity",
     {.signRule = TSignRule::Load, .densityUnit = "uA/m^2", .area = 1e4},
     "density      = the file's currents are densities in uA/m^2, times S = 10000 cm^2\n",
     "load,no,uA/m^2",
     "{\"sign rule\": \"load\", \"negated\": false, \"density unit\": \"uA/m^2\"}"},
};

// Gives the test one reading at a time; the rest of the summary is the same for each row.
class FitReportReading : public testing::TestWithParam<TReadingRow> {};

// How the file's currents were taken, in each format: a line of text only
// where something was done to them, the same cells and member always.
TEST_P(FitReportReading, SaysHowTheCurrentsWereTaken)
{
    const TReadingRow& row = GetParam();
    // A fresh summary for each row, so no reading carries over from one case to the next.
    TFitSummary summary = OpenDarkModule();
    summary.reading = row.reading;
    const std::string text = FormatFitReport(summary, DarkCheck(), TOutputFormat::Text);
    // The line just before the place where the reading is told. Searching for it and for "RMS
    // residual" brackets that place, and whatever lies between must equal row.text, which is empty
    // for AutoKept. A stray line would therefore fail as surely as a missing one.
    const std::string before = "repeated     = 3 voltages with more than one point\n";
    const std::size_t from = text.find(before) + before.size();
    EXPECT_EQ(text.substr(from, text.find("RMS residual") - from), row.text);
    // The pattern begins with the largest residual and the 3 repeated voltages, which ties the
    // cells to the points line, and ends with the newline, so no further cell may follow.
    EXPECT_NE(FormatFitReport(summary, DarkCheck(), TOutputFormat::Csv)
                  .find(",3.0000000000000001e-06,3," + std::string(row.csv) + "\n"),
              std::string::npos);
    // The leading newline and the closing comma frame the whole member, so an extra entry inside
    // it would not match.
    EXPECT_NE(FormatFitReport(summary, DarkCheck(), TOutputFormat::Json)
                  .find("\n  \"currents\": " + std::string(row.json) + ",\n"),
              std::string::npos);
}

// Runs the three readings as separate tests named after their rows, for example
// Readings/FitReportReading.SaysHowTheCurrentsWereTaken/AutoKept.
INSTANTIATE_TEST_SUITE_P(Readings, FitReportReading, testing::ValuesIn(kReadings),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
