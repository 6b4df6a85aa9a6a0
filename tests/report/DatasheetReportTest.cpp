// A datasheet's refusals in English, one module's report in its three forms,
// and a table of them solved on several threads in the rows' order.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "fit/Datasheet.h"
#include "fit/DatasheetTable.h"
#include "report/DatasheetBatch.h"
#include "report/DatasheetDiagnosticText.h"
#include "report/DatasheetReport.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

// One case of the table below. gtest takes name as the last part of the test's name, so it must be
// unique in the table and made of letters and digits.
struct TTextRow {
    const char* name;
    TDatasheetRefusal refusal;
    const char* text;
};

// The meaning of other depends on the kind. For VocSlopeBelow it is Voc, which turns V/K into %/K:
// -0.34 / 38.3 * 100 = -0.8877. For PeakCurrentAtMostHalf it is Isc/2 itself, here 4.5. The two
// beta rows mark when the %/K hint appears: -0.1234 read as %/K would also lie above its limit of
// -0.1912 %/K, yet that row expects no hint, so passing the limit in the other unit is not enough
// to earn one. A row without a line number, such as the last, expects no "line N:" prefix.
const TTextRow kTexts[] = {
    {"IdealityAboveShuntEnd",
     {.kind = TDatasheetRefusalKind::IdealityAbove, .value = 2, .limit = 1.18, .end = TIdealityEnd::ShuntInfinite},
     "n = 2 lies above 1.18, the largest n these four points allow (beyond it Rsh would be negative)"},
    {"ShuntAboveSeriesEnd",
     {.kind = TDatasheetRefusalKind::ShuntAbove, .value = 1e4, .limit = 720, .end = TIdealityEnd::SeriesResistanceZero},
     "Rsh = 10000 ohm lies above 720 ohm, the module's largest Rsh these four points allow, at their largest n "
     "(beyond it Rs would be negative)"},
    {"BetaGivenInPercentAsVoltsPerKelvin",
     {.kind = TDatasheetRefusalKind::VocSlopeBelow,
      .value = -0.34,
      .other = 38.3,
      .limit = -0.3185,
      .end = TIdealityEnd::ShuntInfinite},
     "beta_Voc = -0.34 V/K (-0.8877 %/K) lies below -0.3185 V/K (-0.8316 %/K), the lowest these four points allow, "
     "at their largest n (beyond it Rsh would be negative); read as %/K, -0.34 would lie inside"},
    {"BetaPlausiblyTooSteep",
     {.kind = TDatasheetRefusalKind::VocSlopeBelow,
      .value = -0.1234,
      .other = 36.3,
      .limit = -0.0694,
      .end = TIdealityEnd::ShuntInfinite},
     "beta_Voc = -0.1234 V/K (-0.3399 %/K) lies below -0.0694 V/K (-0.1912 %/K), the lowest these four points allow, "
     "at their largest n (beyond it Rsh would be negative)"},
    {"ImpHalfOfIsc",
     {.kind = TDatasheetRefusalKind::PeakCurrentAtMostHalf, .value = 4, .other = 4.5},
     "Imp = 4 A is not above Isc/2 = 4.5 A: no curve of the model has its power's maximum there"},
    {"VocNotPositive",
     {.kind = TDatasheetRefusalKind::NotPositive, .datum = TDatasheetDatum::Voc, .value = -38},
     "Voc = -38 V: it must be greater than 0"},
    {"TinyIdeality",
     {.kind = TDatasheetRefusalKind::BeyondDoubleRange, .value = 0.01, .parameter = TFitted::Jo},
     "n = 0.01 is so small that Jo lies below the smallest normal double: no such cell can be written down"},
    {"MissingColumn",
     {.kind = TDatasheetRefusalKind::MissingColumn, .line = 1, .column = "cells"},
     "line 1: the header has no column 'cells', which every row needs (Isc, Voc, Imp, Vmp and cells)"},
    {"CoefficientInAmperes",
     {.kind = TDatasheetRefusalKind::ColumnUnit, .line = 1, .column = "beta_Voc", .text = "beta_Voc [A/K]"},
     "line 1: the header's 'beta_Voc [A/K]' names a unit beta_Voc is not read in (V/K, mV/K or %/K)"},
    {"RowNotANumber",
     {.kind = TDatasheetRefusalKind::NotANumber, .column = "Voc", .text = "38 V"},
     "Voc: '38 V' is not a number"},
};

// Adds nothing to TestWithParam, but its name ties the TEST_P body to the instantiation that feeds
// it rows.
class DatasheetRefusalWords : public testing::TestWithParam<TTextRow> {};

TEST_P(DatasheetRefusalWords, AreWrittenFromItsData)
{
    // The whole sentence is compared, so a change of wording, rounding or punctuation in the
    // report code needs the same change in the table.
    EXPECT_EQ(DatasheetRefusalText(GetParam().refusal), GetParam().text);
}

// Each row becomes a test of its own, for example
// Refusals/DatasheetRefusalWords.AreWrittenFromItsData/VocNotPositive. Without the lambda gtest
// would number the rows, and a failure would name an index instead of a case.
INSTANTIATE_TEST_SUITE_P(Refusals, DatasheetRefusalWords, testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind has a sentence: one line, and bytes of the input shown printable.
TEST(DatasheetRefusalTexts, EveryKindIsOnePrintableLine)
{
    for (const TDatasheetRefusalKind kind : kDatasheetRefusalKinds) {
        // Every kind gets the same data and uses what it needs. The newline and the byte 0x01
        // stand in text, so the two searches below bite for the kinds that quote it.
        const std::string text =
            DatasheetRefusalText({.kind = kind, .line = 3, .column = "Isc", .text = "a\nb\x01", .error = 2});
        // The cast is needed because a scoped enumeration has no stream output of its own; the
        // number tells which kind failed.
        EXPECT_FALSE(text.empty()) << static_cast<int>(kind);
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        EXPECT_EQ(text.find('\x01'), std::string::npos) << text;
    }
}

// The values go in by position: Isc, Voc, Imp, Vmp, cells, S, T and the fifth datum. Swapped
// voltages would still compile. n = 1.2 lies well inside the interval, which ends near 1.73, so
// this module solves with a finite Rsh.
const TDatasheet kSixty{8.81, 38.3, 8.06, 30.2, 60, 278, kDatasheetTemperature, TIdealityDatum{1.2}};

TDatasheetSolution Solve(const TDatasheet& d)
{
    const TDatasheetOutcome outcome = SolveDatasheet(d);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns one. After a refusal the test is already marked as failed
    // and goes on with an empty solution, where std::get would throw.
    EXPECT_TRUE(std::holds_alternative<TDatasheetSolution>(outcome));
    return std::holds_alternative<TDatasheetSolution>(outcome) ? std::get<TDatasheetSolution>(outcome)
                                                               : TDatasheetSolution{};
}

TEST(DatasheetReport, TextGivesTheFieldsTheModuleTheErrorsAndTheInterval)
{
    const TDatasheetSolution s = Solve(kSixty);
    const std::string text = FormatDatasheetReport(kSixty, s, TOutputFormat::Text);
    EXPECT_TRUE(text.starts_with("S    = 278 [cm^2]\nJo   = ")) << text;
    // The fragments stop before digits that depend on the solver, as after "Isc", and fix the
    // layout and the data that came in.
    for (const char* part : {"\nn    = 1.2\nT    = 298.15 [K]\n\nmodule of 60 cells in series",
                             "\ndatasheet    : Isc = 8.81 A, Voc = 38.3 V, Imp = 8.06 A, Vmp = 30.2 V\n"
                             "fifth datum  : n = 1.2\n\nrelative error of each condition on the exact model:\nIsc"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << '\n' << text;
    }
    // The end of the interval is matched by its first digits alone, so a small change in the
    // solver does not break the test.
    EXPECT_NE(text.find("\nn interval   : 0 < n <= 1.73"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" Rsh becomes infinite)\n")) << text;
}

// On the end of n's interval Rsh is infinite: "inf" in text and csv, null
// with "infinite": true in json, and a warning for the window's fields.
TEST(DatasheetReport, InfiniteShuntIsWrittenSoThatEachFormatReadsIt)
{
    TDatasheet d = kSixty;
    const TDatasheetSolution atEnd0 = Solve(d);
    // The end is taken from a first solution, because Rsh is infinite only there: a typed 1.73
    // would miss the exact double and give a finite shunt.
    d.datum = TIdealityDatum{atEnd0.ideality.high};
    const TDatasheetSolution s = Solve(d);
    // Stops the test here if the shunt is finite, since the strings below would then mean nothing.
    ASSERT_TRUE(std::isinf(s.cell.Rsh));
    EXPECT_NE(FormatDatasheetReport(d, s, TOutputFormat::Text).find("\nRsh  = inf [ohm]\n"), std::string::npos);
    EXPECT_NE(FormatDatasheetReport(d, s, TOutputFormat::Csv).find("\nRsh,ohm,inf\n"), std::string::npos);
    const std::string json = FormatDatasheetReport(d, s, TOutputFormat::Json);
    EXPECT_NE(json.find("\"Rsh\": {\"value\": null, \"infinite\": true}"), std::string::npos) << json;
    // A bare inf is not valid json. The comma in the pattern keeps it from matching the key
    // "infinite".
    EXPECT_EQ(json.find("inf,"), std::string::npos) << json;
    const std::vector<std::string> warnings = DatasheetWarnings(s);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Rsh is infinite")) << warnings[0];
}

TEST(DatasheetReport, CsvAndJsonCarryTheParametersErrorsAndIntervalInTheirForms)
{
    const TDatasheetSolution s = Solve(kSixty);
    const std::string csv = FormatDatasheetReport(kSixty, s, TOutputFormat::Csv);
    EXPECT_TRUE(csv.starts_with("parameter,unit,value\nS,cm^2,278\nJo,A/cm^2,")) << csv;
    // csv carries 17 significant digits, enough to read the same double back, so 298.15 appears as
    // 298.14999999999998, while the text report rounds it.
    EXPECT_NE(csv.find("\nn,,1.2\nT,K,298.14999999999998\ncells,,60\nmodule Rs,ohm,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n\ncondition,relative error\nIsc,"), std::string::npos) << csv;
    // Blank lines part the csv into three tables, each with its own header.
    EXPECT_NE(csv.find("\n\nn low,n high,n high end\n0,1.73"), std::string::npos) << csv;
    const std::string json = FormatDatasheetReport(kSixty, s, TOutputFormat::Json);
    for (const char* part : {"{\n  \"parameters\": {\n    \"Jo\": {\"value\": ", "\"n\": {\"value\": 1.2}",
                             "\"fifth datum\": {\"n\": 1.2}",
                             "\"reproduction\": {\"Isc\": ", "\"n interval\": {\"low\": 0, \"high\": 1.73"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << '\n' << json;
    }
}

// A table of rows, some refused, some not read: the same output, row for
// row in order, on one thread and on three.
TEST(DatasheetBatch, RowsComeOutInOrderWhateverTheThreadsAndRefusedRowsStopNothing)
{
    std::string text = "name,Isc,Voc,Imp,Vmp,cells,n\n";
    for (int i = 0; i < 300; ++i) {
        // n runs from 1.2 to 1.794 and starts again every 100 rows, so roughly the last ten of
        // each hundred lie beyond the interval's end.
        const double n = 1.2 + 0.006 * (i % 100); // above 1.73 refused
        text += 'm';
        // Rows 7, 57, 107, 157, 207 and 257 get an n that cannot be read, which makes six such
        // rows among the 300.
        text += std::to_string(i) + ",8.81,38.3,8.06,30.2,60," + (i % 50 == 7 ? "x" : std::to_string(n)) + '\n';
    }
    const std::vector<TDatasheetRow> rows = ReadDatasheetText(text);
    std::string outputs[2];
    std::size_t refused[2];
    for (const TOutputFormat format : {TOutputFormat::Csv, TOutputFormat::Json}) {
        for (const unsigned jobs : {1u, 3u}) {
            std::ostringstream out, err;
            TDatasheetBatchOptions options;
            options.format = format;
            options.jobs = jobs;
            const TDatasheetBatchOutcome outcome = WriteDatasheetTable(rows, options, out, err);
            EXPECT_FALSE(outcome.outputProblem.has_value());
            EXPECT_EQ(outcome.rows, 300u);
            // Slot 0 holds the run on one thread and slot 1 the run on three. Both are filled anew
            // for each format before they are compared.
            outputs[jobs == 1 ? 0 : 1] = out.str();
            refused[jobs == 1 ? 0 : 1] = outcome.refusedRows;
            EXPECT_TRUE(err.str().empty());
        }
        EXPECT_EQ(outputs[0], outputs[1]);
        EXPECT_EQ(refused[0], refused[1]);
        // More than the six unreadable rows must be counted, so refusals by the solver count too.
        // The upper limit makes sure that at least half of the rows are solved.
        EXPECT_GT(refused[0], 6u);
        EXPECT_LT(refused[0], 150u);
        if (format == TOutputFormat::Csv) {
            EXPECT_TRUE(outputs[0].starts_with(
                "line,name,cells,S,Jo,Jph,Rs,Rsh,n,T,module Rs,module Rsh,datum,n max,worst error,error\n2,\"m0\",60,"))
                << outputs[0].substr(0, 300);
            EXPECT_NE(outputs[0].find("\n9,\"m7\",,,,,,,,,,,,,,\"n: 'x' is not a number\"\n"), std::string::npos);
            EXPECT_NE(outputs[0].find(",n,1.73"), std::string::npos);
        } else {
            // The table has no S column, so the 0.5 does not come from the row.
            EXPECT_TRUE(outputs[0].starts_with("[\n  {\"line\": 2, \"name\": \"m0\", \"cells\": 60, \"S\": 0.5, "))
                << outputs[0].substr(0, 300);
            EXPECT_NE(outputs[0].find("},\n  {\"line\": 9, \"name\": \"m7\", \"error\": \"n: 'x' is not a number\"},"),
                      std::string::npos);
            EXPECT_TRUE(outputs[0].ends_with("}\n]\n"));
        }
    }
}

TEST(DatasheetBatch, AnOutputThatCannotBeWrittenIsSaid)
{
    const std::vector<TDatasheetRow> rows = ReadDatasheetText("Isc,Voc,Imp,Vmp,cells,n\n8.81,38.3,8.06,30.2,60,1\n");
    // A stream without a buffer has its badbit set from the start, so every write to it fails,
    // with no need for a full disk or a closed file.
    std::ostream out(nullptr);
    std::ostringstream err;
    const TDatasheetBatchOutcome outcome = WriteDatasheetTable(rows, {}, out, err);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(outcome.outputProblem.has_value());
    EXPECT_EQ(*outcome.outputProblem, "write the output");
}

} // namespace
