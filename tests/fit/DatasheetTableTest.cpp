// A csv of datasheets: its columns by name, its rows' fifth datum and
// defaults, a bad row refused on its own, a bad file refused as a whole with
// its reason; and the real modules of tests/fit/datasheets/ solved or
// refused as a user would see them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "cell/Physics.h"
#include "fit/Datasheet.h"
#include "fit/DatasheetError.h"
#include "fit/DatasheetTable.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

// Gives csv text and files to the reader and checks both levels of refusal: a bad row carries its
// refusal in its own variant, while a bad file throws EDatasheetError. Read, RowRefusal and
// FileRefusal unwrap the expected outcome; on the other one they record a failure and return a
// placeholder, so the calling test goes on. The text cases cover columns, units, defaults and
// limits. The closing tests pass the rows of the two real files on to SolveDatasheet and check the
// cells or refusals that come back.
const std::string kDatasheets = LUMETTA_DATASHEETS_DIR;

// Returns a reference into the row, so the vector of rows must outlive it. A refused row adds a
// failure and yields an empty datasheet instead.
const TDatasheet& Read(const TDatasheetRow& row)
{
    // Static, because the function returns a reference to it after the call has ended.
    static const TDatasheet kNone{};
    if (const auto* d = std::get_if<TDatasheet>(&row.datasheet)) return *d;
    ADD_FAILURE() << "row " << row.line << " refused, kind "
                  << static_cast<int>(std::get<TDatasheetRefusal>(row.datasheet).kind);
    return kNone;
}

TDatasheetRefusal RowRefusal(const TDatasheetRow& row)
{
    if (const auto* r = std::get_if<TDatasheetRefusal>(&row.datasheet)) return *r;
    ADD_FAILURE() << "row " << row.line << " was read";
    // Only a filler: the failure is already recorded, so the test fails even if the caller expects
    // this kind.
    return {.kind = TDatasheetRefusalKind::NotFinite};
}

// Catches EDatasheetError alone; another exception type escapes to gtest and fails the test there.
// The empty second argument leaves the datasheet defaults as they are.
TDatasheetRefusal FileRefusal(const std::string& text, const TDatasheetTableLimits& limits = {})
{
    try {
        ReadDatasheetText(text, {}, limits);
    } catch (const EDatasheetError& e) {
        return e.Refusal();
    }
    ADD_FAILURE() << "read: " << text;
    return {.kind = TDatasheetRefusalKind::NotFinite};
}

TEST(DatasheetTable, ColumnsByNameInAnyOrderWithUnitsAndOthersIgnored)
{
    // The text starts with a UTF-8 byte order mark, ends its lines with CR LF and holds a blank
    // second line. The first row quotes a name with a comma and doubled quotes, and the second
    // puts spaces around a number.
    const std::vector<TDatasheetRow> rows =
        ReadDatasheetText("\xEF\xBB\xBF"
                          "maker,Vmp [V],cells,Voc,Imp [A],Isc,n,name,remark\r\n"
                          "\r\n"
                          "Acme,31,60,38,8.5,9,1.1,\"Acme 250, \"\"black\"\"\",any text\r\n"
                          "Acme, 30.5 ,60,38,8.4,9,1.2,plain,\r\n");
    ASSERT_EQ(rows.size(), 2u);
    // Lines are counted as they stand in the file: header 1, blank 2, first row 3.
    EXPECT_EQ(rows[0].line, 3u);
    EXPECT_EQ(rows[0].name, "Acme 250, \"black\"");
    const TDatasheet& d = Read(rows[0]);
    EXPECT_EQ(d.Isc, 9);
    EXPECT_EQ(d.Voc, 38);
    EXPECT_EQ(d.Imp, 8.5);
    EXPECT_EQ(d.Vmp, 31);
    EXPECT_EQ(d.cells, 60);
    EXPECT_EQ(std::get<TIdealityDatum>(d.datum).n, 1.1);
    EXPECT_EQ(d.T, kDatasheetTemperature);
    // Neither row gives S or area and no defaults are passed, so this is the reader's own
    // fallback.
    EXPECT_EQ(d.S, 0.5);
    EXPECT_EQ(Read(rows[1]).Vmp, 30.5);
    EXPECT_EQ(rows[1].line, 4u);
}

// The fifth datum is the first of beta_Voc (with alpha_Isc), n and Rsh that
// a row gives; T, S and area fall back to the defaults.
TEST(DatasheetTable, FifthDatumByPrecedenceAndDefaultsWhereTheRowIsSilent)
{
    // Values unlike the usual ones, so that a default that failed to reach the row would show.
    TDatasheetDefaults defaults;
    defaults.T = 300;
    defaults.area = 1.5;
    defaults.bandGap = 1.5;
    const std::vector<TDatasheetRow> rows =
        ReadDatasheetText("Isc,Voc,Imp,Vmp,cells,beta_Voc [%/K],alpha_Isc [mA/K],n,Rsh,T,S,area\n"
                          "9,38,8.5,31,60,-0.3,4.5,1.1,300,,,\n"
                          "9,38,8.5,31,60,,,1.1,300,320,,1.2\n"
                          "9,38,8.5,31,60,,,,300,,250,1.2\n"
                          "9,38,8.5,31,60,,,,,,,\n",
                          defaults);
    ASSERT_EQ(rows.size(), 4u);
    // This row gives beta with alpha, n and Rsh together, and the coefficients win.
    const TDatasheet& coefficients = Read(rows[0]);
    const auto& c = std::get<TTemperatureCoefficients>(coefficients.datum);
    // A percentage is taken of the row's own Voc: -0.3 % of 38 V is -0.114 V/K. Alpha is scaled
    // from mA to A in the same way.
    EXPECT_DOUBLE_EQ(c.betaVoc, -0.3 / 100 * 38);
    EXPECT_DOUBLE_EQ(c.alphaIsc, 0.0045);
    EXPECT_EQ(c.bandGap, 1.5);
    EXPECT_EQ(coefficients.T, 300);
    // Area is the module's in m² and S the cell's in cm²: 1.5 m² is 15000 cm², and over 60 cells
    // that makes 250.
    EXPECT_DOUBLE_EQ(coefficients.S, 1.5e4 / 60);
    EXPECT_EQ(std::get<TIdealityDatum>(Read(rows[1]).datum).n, 1.1);
    EXPECT_EQ(Read(rows[1]).T, 320);
    EXPECT_DOUBLE_EQ(Read(rows[1]).S, 1.2e4 / 60);
    EXPECT_EQ(std::get<TShuntDatum>(Read(rows[2]).datum).Rsh, 300);
    // The row gives both S and area. S wins, as 1.2 m² over 60 cells would have made 200.
    EXPECT_EQ(Read(rows[2]).S, 250);
    EXPECT_EQ(RowRefusal(rows[3]).kind, TDatasheetRefusalKind::NoFifthDatum);
}

struct TRowCase {
    const char* name;
    // The row's text without its line end, which the test adds.
    const char* row; // under the header "name,Isc,Voc,Imp,Vmp,cells,beta_Voc,alpha_Isc,n"
    TDatasheetRefusalKind kind;
    // Left empty where the refusal concerns no single column; the test compares it even then, so a
    // stray column name fails.
    const char* column = "";
    // The offending field as written, or for a lone coefficient the name of its absent partner.
    const char* text = "";
};

class DatasheetTableRow : public testing::TestWithParam<TRowCase> {};

// A bad row is refused on its own: the next row is still read.
TEST_P(DatasheetTableRow, RefusedAloneWithItsReason)
{
    const TRowCase& c = GetParam();
    // The case's row stands between the header and a good row. For the open quote this also shows
    // that a quoted field ends with its line and does not swallow the next row.
    const std::vector<TDatasheetRow> rows = ReadDatasheetText(
        std::string("name,Isc,Voc,Imp,Vmp,cells,beta_Voc,alpha_Isc,n\n") + c.row + "\ngood,9,38,8.5,31,60,,,1.1\n");
    ASSERT_EQ(rows.size(), 2u);
    const TDatasheetRefusal r = RowRefusal(rows[0]);
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.column, c.column);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(Read(rows[1]).cells, 60);
}

// The header has nine columns, so six fields are too few and ten too many. Beta without alpha is
// refused even though n is given: the reader does not fall back to the next datum. "+60" is
// refused although its value is whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, DatasheetTableRow,
    testing::Values(
        TRowCase{"TooFewFields", "a,9,38,8.5,31,60", TDatasheetRefusalKind::FieldCount},
        TRowCase{"TooManyFields", "a,9,38,8.5,31,60,,,1.1,extra", TDatasheetRefusalKind::FieldCount},
        TRowCase{"QuoteLeftOpen", "\"a,9,38,8.5,31,60,,,1.1", TDatasheetRefusalKind::UnclosedQuote},
        TRowCase{"IscEmpty", "a,,38,8.5,31,60,,,1.1", TDatasheetRefusalKind::MissingValue, "Isc"},
        TRowCase{"CellsEmpty", "a,9,38,8.5,31,,,,1.1", TDatasheetRefusalKind::MissingValue, "cells"},
        TRowCase{"VocNotANumber", "a,9,38 V,8.5,31,60,,,1.1", TDatasheetRefusalKind::NotANumber, "Voc", "38 V"},
        TRowCase{"ImpNaN", "a,9,38,nan,31,60,,,1.1", TDatasheetRefusalKind::NotANumber, "Imp", "nan"},
        TRowCase{"VmpBeyondDouble", "a,9,38,8.5,1e999,60,,,1.1", TDatasheetRefusalKind::NumberBeyondRange, "Vmp",
                 "1e999"},
        TRowCase{"CellsFractional", "a,9,38,8.5,31,60.5,,,1.1", TDatasheetRefusalKind::CellsNotWhole, "cells", "60.5"},
        TRowCase{"CellsSigned", "a,9,38,8.5,31,+60,,,1.1", TDatasheetRefusalKind::CellsNotWhole, "cells", "+60"},
        TRowCase{"BetaWithoutAlpha", "a,9,38,8.5,31,60,-0.12,,1.1", TDatasheetRefusalKind::CoefficientAlone, "beta_Voc",
                 "alpha_Isc"},
        TRowCase{"AlphaWithoutBeta", "a,9,38,8.5,31,60,,0.004,", TDatasheetRefusalKind::CoefficientAlone, "alpha_Isc",
                 "beta_Voc"},
        TRowCase{"NameOf300Bytes",
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                 "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                 "aaaaaaaaaaaa,9,38,8.5,31,60,,,1.1",
                 TDatasheetRefusalKind::NameTooLong}),
    [](const auto& info) { return std::string(info.param.name); });

struct TFileCase {
    const char* name;
    // A std::string and not a char pointer, because some cases hold NUL bytes.
    std::string text;
    TDatasheetRefusalKind kind;
    // Zero where the refusal points at no line, as for an empty file or one with too many lines.
    std::size_t line = 0;
    const char* column = "";
};

class DatasheetTableFile : public testing::TestWithParam<TFileCase> {};

TEST_P(DatasheetTableFile, RefusedAsAWholeWithItsReason)
{
    const TFileCase& c = GetParam();
    // Limits small enough for a short text to pass each of them by one.
    const TDatasheetRefusal r = FileRefusal(c.text, {.rows = 3, .lines = 6, .lineBytes = 64});
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.column, c.column);
}

const std::string kHeader = "Isc,Voc,Imp,Vmp,cells,n\n";
const std::string kRow = "9,38,8.5,31,60,1.1\n";

INSTANTIATE_TEST_SUITE_P(
    Files, DatasheetTableFile,
    testing::Values(
        TFileCase{"Empty", "", TDatasheetRefusalKind::NoHeader},
        TFileCase{"BlankLinesOnly", "\n \r\n\t\n", TDatasheetRefusalKind::NoHeader},
        TFileCase{"NoCellsColumn", "Isc,Voc,Imp,Vmp,n\n", TDatasheetRefusalKind::MissingColumn, 1, "cells"},
        TFileCase{"IscTwice", "Isc,Voc,Imp,Vmp,cells,Isc\n", TDatasheetRefusalKind::RepeatedColumn, 1, "Isc"},
        TFileCase{"VocInMillivolts", "Isc,Voc [mV],Imp,Vmp,cells\n", TDatasheetRefusalKind::ColumnUnit, 1, "Voc"},
        TFileCase{"BetaInAmperes", "Isc,Voc,Imp,Vmp,cells,beta_Voc [A/K]\n", TDatasheetRefusalKind::ColumnUnit, 1,
                  "beta_Voc"},
        TFileCase{"NulInARow", kHeader + std::string("9,38,8.5,31,6\0,1.1\n", 19), TDatasheetRefusalKind::NotText, 2},
        TFileCase{"Utf16WithMark", "\xFF\xFEI\0s\0c\0", TDatasheetRefusalKind::Utf16},
        TFileCase{"Utf16WithoutMark", std::string("I\0s\0c\0,\0V\0", 10), TDatasheetRefusalKind::Utf16},
        TFileCase{"LineOf65Bytes", kHeader + std::string(65, '9') + "\n", TDatasheetRefusalKind::LineTooLong, 2},
        TFileCase{"SevenLines", kHeader + kRow + "\n\n\n\n\n", TDatasheetRefusalKind::TooManyLines},
        TFileCase{"FourRows", kHeader + kRow + kRow + kRow + kRow, TDatasheetRefusalKind::TooManyRows, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DatasheetTable, FilesThatCannotBeReadAreNamed)
{
    const std::string missing = kDatasheets + "/no-such-file.csv";
    try {
        ReadDatasheetFile(missing);
        // Reached only if nothing was thrown; it does not throw itself, so the second check still
        // runs.
        ADD_FAILURE() << "read";
    } catch (const EDatasheetError& e) {
        EXPECT_EQ(e.Refusal().kind, TDatasheetRefusalKind::CannotOpen);
        EXPECT_EQ(e.Refusal().text, missing);
        // The system's error code has to be carried along, so that a user can be told why the open
        // failed.
        EXPECT_NE(e.Refusal().error, 0);
    }
    try {
        // The path is the directory itself. On POSIX systems opening one for reading can succeed,
        // so it has a kind of its own.
        ReadDatasheetFile(kDatasheets);
        ADD_FAILURE() << "read";
    } catch (const EDatasheetError& e) {
        EXPECT_EQ(e.Refusal().kind, TDatasheetRefusalKind::IsDirectory);
    }
}

// The library's a_ref [V] of each row of cec-sample.csv (its tenth field;
// no name there holds a comma).
std::vector<double> LibraryThermalVoltages()
{
    std::ifstream file(kDatasheets + "/cec-sample.csv");
    std::string line;
    // Drops the header line, so that entry i belongs to row i of the reader's result.
    std::getline(file, line);
    std::vector<double> a;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string field;
        // Each call overwrites the field, so after ten the tenth is left.
        for (int i = 0; i < 10; ++i) std::getline(fields, field, ',');
        a.push_back(std::stod(field));
    }
    return a;
}

// The CEC library's modules as a user runs them: with the library's
// temperature coefficients, and with its n (a_ref = N·n·k·T/q). Every cell
// found reproduces its four conditions within 1e-9; every refusal says that
// the datum lies beyond the largest n these points allow, where Rsh becomes
// infinite (the library's own cells for these rows miss Isc: see README.md).
TEST(DatasheetTable, CecLibrarySampleSolvedOrRefusedBeyondItsLargestN)
{
    const std::vector<TDatasheetRow> rows = ReadDatasheetFile(kDatasheets + "/cec-sample.csv");
    const std::vector<double> a = LibraryThermalVoltages();
    ASSERT_EQ(rows.size(), 78u);
    // The two lists are paired by index below; this also catches a file that did not open, which
    // would leave the second one empty.
    ASSERT_EQ(a.size(), rows.size());
    int refused = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A copy, because the second pass replaces its datum.
        TDatasheet d = Read(rows[i]);
        // The order matters: the coefficients read from the file are used first, then overwritten
        // by n.
        for (const bool byIdeality : {false, true}) {
            // Undoes a_ref = N·n·k·T/q. With 60 cells at 25 °C, N·k·T/q is about 1.54 V, so an
            // a_ref of 1.6 V gives n of about 1.04.
            if (byIdeality) d.datum = TIdealityDatum{a[i] / (d.cells * physics::ThermalVoltage(d.T))};
            const TDatasheetOutcome outcome = SolveDatasheet(d);
            if (const auto* s = std::get_if<TDatasheetSolution>(&outcome)) {
                EXPECT_LE(s->WorstError(), kReproductionTolerance) << rows[i].name;
                EXPECT_GE(s->cell.Rs, 0) << rows[i].name;
                EXPECT_GT(s->cell.Rsh, 0) << rows[i].name;
                continue;
            }
            ++refused;
            const TDatasheetRefusal& r = std::get<TDatasheetRefusal>(outcome);
            // One boundary seen from two sides: along the family a falls as the Voc slope rises,
            // so the largest n goes with the lowest slope. An n too large and a beta too low
            // therefore both end at an infinite shunt.
            EXPECT_EQ(r.kind, byIdeality ? TDatasheetRefusalKind::IdealityAbove : TDatasheetRefusalKind::VocSlopeBelow)
                << rows[i].name;
            EXPECT_EQ(r.end, TIdealityEnd::ShuntInfinite) << rows[i].name;
        }
    }
    // Out of 78 rows solved twice, 156 attempts, at least one must be refused and at least 97
    // solved, so neither branch above goes untested.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 60);
}

// No refusal is accepted here, unlike in the library sample: the first refused row ends the test
// with its name.
TEST(DatasheetTable, MpertModulesAllSolvedFromTheirMeasuredCoefficients)
{
    const std::vector<TDatasheetRow> rows = ReadDatasheetFile(kDatasheets + "/mpert-stc.csv");
    ASSERT_EQ(rows.size(), 20u);
    for (const TDatasheetRow& row : rows) {
        const TDatasheet& d = Read(row);
        const TDatasheetOutcome outcome = SolveDatasheet(d);
        // Has to come before std::get, which would throw on a refusal without naming the row.
        ASSERT_TRUE(std::holds_alternative<TDatasheetSolution>(outcome)) << row.name;
        const TDatasheetSolution& s = std::get<TDatasheetSolution>(outcome);
        EXPECT_LE(s.WorstError(), kReproductionTolerance) << row.name;
        // Coefficients are optional in a solution, so their presence is checked before they are
        // dereferenced.
        ASSERT_TRUE(s.coefficients.has_value());
        // Beta and alpha have a fixed bound of their own, apart from the one on WorstError.
        EXPECT_LE(s.coefficients->betaError, 1e-7) << row.name;
        EXPECT_LE(s.coefficients->alphaError, 1e-7) << row.name;
    }
}

} // namespace
