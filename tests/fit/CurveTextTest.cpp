// What the curve reader takes, what it refuses with which numbers, its one
// rule for columns and decimal marks, its units, each of its limits at its
// exact edge, and that no input, however large or endless, makes it read on
// without bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "fit/CurveSign.h"
#include "fit/CurveText.h"
#include "report/FitDiagnosticText.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

using TPairs = std::vector<std::pair<double, double>>;

// Flattens the points, in their order, so that a whole result compares with a braced list by one
// ==. The comparison is exact: an expected number must be the very double the reader makes, not
// one close to it.
TPairs Pairs(const TCurvePoints& points)
{
    TPairs pairs;
    for (const TCurvePoint& p : points) pairs.emplace_back(p.V, p.I);
    return pairs;
}

// The points the text reads to; none, after a failure naming the refusal,
// when it is refused.
TPairs PointsOf(const std::string& text, const TCurveReadOptions& options = {})
{
    const TCurveRead read = ReadCurveText(text, options);
    if (!read) {
        // ADD_FAILURE records the failure and goes on, which a helper that returns a value needs,
        // since the ASSERT_ macros return void. The text is cut to 80 bytes because some inputs
        // here run to hundreds of kilobytes.
        ADD_FAILURE() << "refused: " << FitRefusalText(read.Error()) << "\nin: " << text.substr(0, 80);
        return {};
    }
    return Pairs(read->points);
}

// The counterpart of PointsOf: fails when the text is read. It then returns FlatCurve, a kind that
// no caller here expects, so the caller's own comparison fails as well instead of passing by
// chance.
TFitRefusal RefusalOf(const std::string& text, const TCurveReadOptions& options = {})
{
    const TCurveRead read = ReadCurveText(text, options);
    if (read) {
        ADD_FAILURE() << "read: " << text.substr(0, 60);
        return TFitRefusal{.kind = TFitRefusalKind::FlatCurve};
    }
    return read.Error();
}

// ---- Taken ----------------------------------------------------------------

TEST(ReadCurveText, TakesTheSweepsCsvWithItsFiguresAsItIs)
{
    // Two tables in one text: seven figures under the first header, then a blank line and the
    // points under a second header. Only the lines after the second header may come out as points;
    // the seven figures must not be refused as a wrong number of fields.
    const std::string text = "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
                             "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n"
                             "\n"
                             "V [V],I [A]\n"
                             "-0.20000000000000001,-0.0050030400000005762\n"
                             "-0.19,-0.0050028400000005744\n";
    // -0.20000000000000001 and -0.2 are the same double, so the short literal matches the 17
    // digits of the text.
    EXPECT_EQ(PointsOf(text), (TPairs{{-0.2, -0.0050030400000005762}, {-0.19, -0.0050028400000005744}}));
}

// The window's 点と結果をタブ区切りでコピー: the same table with tabs, and
// the locale's decimal separator, read whatever the reader's locale.
TEST(ReadCurveText, TakesTheWindowsTabbedCopyOfTheSweepsTable)
{
    const TPairs expected = {{-0.2, -0.0050030400000005762}, {-0.19, -0.00500284}};
    // The line of figures ends in a tab with nothing after it: its seventh figure is empty, and
    // the reader must still pass over the line to the points.
    const std::string figures = "Voc [V]\tIsc [A]\tPmax [W]\tFF\tu [%]\tRoc [ohm]\tRsc [ohm]\n"
                                "0.66\t0.004999\t0.002512\t0.761417\t5.0244\t15.18649\t\n\nV [V]\tI [A]\n";
    EXPECT_EQ(PointsOf(figures + "-0.20000000000000001\t-0.0050030400000005762\n-0.19\t-0.00500284\n"), expected);
    // With tabs between the columns a comma can only be a decimal mark, in the figures as in the
    // points, so this copy must give the same doubles as the one above.
    const std::string germanFigures = "Voc [V]\tIsc [A]\tPmax [W]\tFF\tu [%]\tRoc [ohm]\tRsc [ohm]\n"
                                      "0,66\t0,004999\t0,002512\t0,761417\t5,0244\t15,18649\t\n\nV [V]\tI [A]\n";
    EXPECT_EQ(PointsOf(germanFigures + "-0,20000000000000001\t-0,0050030400000005762\n-0,19\t-0,00500284\n"), expected);
}

TEST(ReadCurveText, TakesPlainColumnsWithOrWithoutHeaderInEitherSign)
{
    const TPairs expected = {{0, -0.005}, {0.5, 0.001}};
    EXPECT_EQ(PointsOf("0,-0.005\n0.5,0.001\n"), expected);
    // Much at once: a UTF-8 byte order mark before the header, CR LF line ends, a blank line
    // holding only a CR, a tab between the columns of one point, and for the next a leading blank
    // and a run of three blanks that counts as one separator.
    EXPECT_EQ(PointsOf("\xEF\xBB\xBFU (V)\tI (A)\r\n0\t-0.005\r\n\r\n 0.5   1e-3\r\n"), expected);
    // Not const, because ApplySignRule changes the points in place. This text has the currents of
    // the expected points with their signs reversed; after the Source rule 0.005 must have become
    // -0.005, and -0.001 must have become 0.001.
    TCurveRead source = ReadCurveText("V,I\n0,0.005\n0.5,-0.001\n");
    ASSERT_TRUE(source);
    EXPECT_TRUE(ApplySignRule(source->points, TSignRule::Source));
    EXPECT_EQ(Pairs(source->points), expected);
    EXPECT_EQ(PointsOf("0,-0.005\n0.5,0.001"), expected) << "no line end after the last point";
}

// ---- Units --------------------------------------------------------------------

struct TUnitRow {
    const char* name;
    const char* header;
    double V; // of the point "500,-5"
    double I;
    // The voltage's unit, the current's unit, and whether the current is a density. An empty unit
    // means that the header named none, and the numbers are then taken as they stand. Units come
    // back in one spelling: "Volts" as V, the micro sign in either encoding and the Greek mu as u,
    // and each way of writing a square centimetre as cm^2.
    TCurveColumns columns;
};

// Expected values are 500 and -5 after scaling: in mV and mA they become 0.5 V and -0.005 A. A
// density ends up per square centimetre, so -5 A/m^2 is divided by 10,000 and gives -5e-4. The
// literals with a micro sign are split before the A because A is a hex digit and would otherwise
// be taken into the \x escape.
const TUnitRow kUnitRows[] = {
    {"NoUnits", "V,I", 500, -5, {}},
    {"VoltsAndAmperes", "V [V],I [A]", 500, -5, {"V", "A", false}},
    {"Milliamperes", "U (V),I (mA)", 500, -5e-3, {"V", "mA", false}},
    {"MillivoltsAndMilliamperes", "V [mV],I [mA]", 0.5, -5e-3, {"mV", "mA", false}},
    {"MicrovoltsAndKiloamperes", "V [uV],I [kA]", 500e-6, -5e3, {"uV", "kA", false}},
    {"KilovoltsAndPicoamperes", "V [kV],I [pA]", 500e3, -5e-12, {"kV", "pA", false}},
    {"MicroSignUtf8",
     "V,I (\xC2\xB5"
     "A)",
     500,
     -5e-6,
     {"", "uA", false}},
    {"MicroSignLatin1",
     "V,I (\xB5"
     "A)",
     500,
     -5e-6,
     {"", "uA", false}},
    {"GreekMu",
     "V,I [\xCE\xBC"
     "A]",
     500,
     -5e-6,
     {"", "uA", false}},
    {"LetterU", "Voltage [V],Current [uA]", 500, -5e-6, {"V", "uA", false}},
    {"Nanoamperes", "V / V,I / nA", 500, -5e-9, {"V", "nA", false}},
    {"WordsNotUnits", "Voltage (Volts),Current (Amps)", 500, -5, {"V", "A", false}},
    {"PrefixedWords", "U (millivolts),I (Microamperes)", 0.5, -5e-6, {"mV", "uA", false}},
    {"UnitsAlone", "mV,mA", 0.5, -5e-3, {"mV", "mA", false}},
    {"DensityPerSquareCentimetre", "V,J (mA/cm^2)", 500, -5e-3, {"", "mA/cm^2", true}},
    {"DensitySuperscriptTwo", "V,J [mA/cm\xC2\xB2]", 500, -5e-3, {"", "mA/cm^2", true}},
    {"DensityAfterASlash", "V/V,J/mA/cm2", 500, -5e-3, {"V", "mA/cm^2", true}},
    {"DensityAlone", "V,A/cm2", 500, -5, {"", "A/cm^2", true}},
    {"DensityNegativeExponent", "V (V),J (mA cm^-2)", 500, -5e-3, {"V", "mA/cm^2", true}},
    {"DensityPerSquareMetre", "V,J [A/m^2]", 500, -5e-4, {"", "A/m^2", true}},
    {"MicroDensity", "V,J [uA/cm2]", 500, -5e-6, {"", "uA/cm^2", true}},
};

class ReadCurveTextUnits : public testing::TestWithParam<TUnitRow> {};

TEST_P(ReadCurveTextUnits, ScaleTheColumnsToVoltsAndAmperesOrAmperesPerSquareCentimetre)
{
    const TUnitRow& row = GetParam();
    const TCurveRead read = ReadCurveText(std::string(row.header) + "\n500,-5\n");
    ASSERT_TRUE(read) << FitRefusalText(read.Error());
    // Must stop the test here when it fails, since the lines below index the first point.
    ASSERT_EQ(read->points.size(), 1u);
    EXPECT_EQ(read->points[0].V, row.V);
    EXPECT_EQ(read->points[0].I, row.I);
    EXPECT_EQ(read->columns, row.columns);
}

// The row's name becomes part of the test's name, here and in the other suites of this kind.
// GoogleTest takes only ASCII letters, digits and underscores there, and each name must be unique
// within its table.
INSTANTIATE_TEST_SUITE_P(Headers, ReadCurveTextUnits, testing::ValuesIn(kUnitRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct TUnknownUnitRow {
    const char* name;
    const char* header;
    // 1 for the voltage, 2 for the current. For an unknown unit the refusal carries this in its
    // count.
    std::size_t column;
    // The unit as the header writes it, in its own case and without its brackets. After a slash it
    // is all that follows the first one: "I/mA/cm" gives "mA/cm", not "cm".
    const char* unit;
};

// Every unit is understood or refused by its name, never taken for V or A.
const TUnknownUnitRow kUnknownUnits[] = {
    {"Megaamperes", "V,I [MA]", 2, "MA"},
    {"LowercaseVolt", "Voltage (v),Current (A)", 1, "v"},
    {"Nanovolts", "V [nV],I [A]", 1, "nV"},
    {"CurrentOverTheVoltage", "V [mA],I [A]", 1, "mA"},
    {"VoltageOverTheCurrent", "V [V],I [mV]", 2, "mV"},
    {"ARemark", "V,Current (Keithley 2400)", 2, "Keithley 2400"},
    {"SquareInches", "V,J (mA/in^2)", 2, "mA/in^2"},
    {"DensityOfAVoltage", "V,J (mV/cm^2)", 2, "mV/cm^2"},
    {"PerLength", "V,I/mA/cm", 2, "mA/cm"},
    {"Ohms", "V,R [ohm]", 2, "ohm"},
};

class ReadCurveTextUnknownUnits : public testing::TestWithParam<TUnknownUnitRow> {};

TEST_P(ReadCurveTextUnknownUnits, AreRefusedByTheirName)
{
    const TUnknownUnitRow& row = GetParam();
    const TFitRefusal refusal = RefusalOf(std::string(row.header) + "\n500,-5\n");
    EXPECT_EQ(refusal.kind, TFitRefusalKind::UnknownUnit);
    EXPECT_EQ(refusal.line, 1u);
    EXPECT_EQ(refusal.count, row.column);
    EXPECT_EQ(refusal.text, row.unit);
}

INSTANTIATE_TEST_SUITE_P(Headers, ReadCurveTextUnknownUnits, testing::ValuesIn(kUnknownUnits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- One rule for columns and decimal marks -----------------------------------

struct TSpreadsheetRow {
    const char* name;
    std::string text;
    // Where the header says mA the expected current is written as a division, such as -4.7665 /
    // 1e3. Reading and then scaling rounds twice, so the result may differ in its last bit from
    // the literal -0.0047665, and the comparison is exact.
    TPairs points;
};

// Files as programs in comma locales and measuring programs write them: the
// same rule reads each, whatever the machine's locale.
const TSpreadsheetRow kSpreadsheets[] = {
    {"GermanExcelCsvUtf8",
     "\xEF\xBB\xBFSpannung [V];Strom [mA]\r\n-0,2;-4,7665\r\n0;-4,75\r\n0,5;1,2\r\n",
     {{-0.2, -4.7665 / 1e3}, {0, -4.75 / 1e3}, {0.5, 1.2 / 1e3}}},
    {"FrenchLibreOffice",
     "Tension (V);Courant (A)\n-0,2;-0,0047665\n0,55;0,00012\n",
     {{-0.2, -0.0047665}, {0.55, 0.00012}}},
    {"GermanTabDelimited", "U/V\tI/mA\n-0,2\t-4,7665\n0,5\t1,2\n", {{-0.2, -4.7665 / 1e3}, {0.5, 1.2 / 1e3}}},
    {"ExponentsWithDecimalCommas",
     "U;I\n-2,000000E-01;-4,766500E-03\n5,5E-1;1,2e-4\n",
     {{-0.2, -4.7665e-3}, {0.55, 1.2e-4}}},
    {"BlankSeparatedDecimalCommas", "0,5 -0,003\n0,6   0,001\n", {{0.5, -0.003}, {0.6, 0.001}}},
    {"SemicolonsWithPoints", "V;I\n0.5;-0.003\n0.6;0.001\n", {{0.5, -0.003}, {0.6, 0.001}}},
    {"TabsWithPointsAndExponents",
     "Voltage (V)\tCurrent (A)\n-2.000000E-1\t-4.766500E-3\n5.500000E-1\t1.200000E-4\n",
     {{-0.2, -4.7665e-3}, {0.55, 1.2e-4}}},
    {"CommasAndBlanks", "V (V), I (A)\n0.5, -0.003\n 0.6 , 0.001\n", {{0.5, -0.003}, {0.6, 0.001}}},
    {"WholeNumbersWithDecimalCommasLater", "U;I\n0;-5\n0,5;1\n", {{0, -5}, {0.5, 1}}},
    {"CommaSeparatedIntegers", "V,I\n0,-5\n1,2\n", {{0, -5}, {1, 2}}},
};

class ReadCurveTextSpreadsheets : public testing::TestWithParam<TSpreadsheetRow> {};

TEST_P(ReadCurveTextSpreadsheets, ReadByTheOneRule) { EXPECT_EQ(PointsOf(GetParam().text), GetParam().points); }

INSTANTIATE_TEST_SUITE_P(Files, ReadCurveTextSpreadsheets, testing::ValuesIn(kSpreadsheets),
                         [](const auto& info) { return std::string(info.param.name); });

// A decimal comma and a decimal point read to the same double.
TEST(ReadCurveText, ReadsADecimalCommaToTheSameDoubleAsAPoint)
{
    // The text with points is the reference for both texts with commas. 0.1 and 0.3 have no exact
    // double, so a reader that put the whole and the fractional part together by its own
    // arithmetic could show here by a last bit.
    const TPairs points = PointsOf("0.20000000000000001;-0.0050030400000005762\n0.1;0.3\n");
    EXPECT_EQ(PointsOf("0,20000000000000001;-0,0050030400000005762\n0,1;0,3\n"), points);
    EXPECT_EQ(PointsOf("0,20000000000000001\t-0,0050030400000005762\n0,1\t0,3\n"), points);
}

// ---- Refused --------------------------------------------------------------

struct TBadText {
    const char* name;
    // A std::string and not a const char*, because some rows hold NUL bytes: those give their
    // length outright, or the text would end at the first NUL. Literals are split where a
    // following digit or letter would be taken into the escape before it.
    std::string text;
    TFitRefusalKind kind;
    const char* message;
};

// The comma rows show where the rule refuses to guess. "0,-0.005,1" has a decimal point, so its
// commas separate and it has three fields; "0,5,-1" has none, so it could be 0.5 and -1 or three
// whole numbers. "1,2" is refused in a file with decimal commas even when the line that reveals
// them comes later, and the refusal still names the line of "1,2": the reader has to remember such
// a line until the decimal mark is known.
const TBadText kBadTexts[] = {
    {"NotANumber", "V,I\n0,-0.005\n0.1,abc\n", TFitRefusalKind::NotANumber, "line 3: 'abc' is not a number"},
    {"NaN", "0,-0.005\n0.1,NaN\n", TFitRefusalKind::NotFinite, "line 2: 'NaN' is not a finite number"},
    {"Infinity", "0,-0.005\n-inf,0.1\n", TFitRefusalKind::NotFinite, "line 2: '-inf' is not a finite number"},
    {"InfinityWithDecimalCommas", "0;-0,005\n0,1;INFINITY\n", TFitRefusalKind::NotFinite,
     "line 2: 'INFINITY' is not a finite number"},
    {"BeyondDouble", "0,-0.005\n1e999,0.1\n", TFitRefusalKind::BeyondDoubleRange,
     "line 2: '1e999' is beyond the double range"},
    {"BeyondDoubleWithADecimalComma", "0;-0,005\n1,5e999;0,1\n", TFitRefusalKind::BeyondDoubleRange,
     "line 2: '1,5e999' is beyond the double range"},
    {"BeyondDoubleOnTheFirstLine", "1e999,0.1\n", TFitRefusalKind::BeyondDoubleRange,
     "line 1: '1e999' is beyond the double range"},
    {"ThreeColumns", "0,-0.005,1\n", TFitRefusalKind::FieldCount,
     "line 1: two numbers expected (voltage, current), found 3 fields"},
    {"OneColumn", "0,-0.005\n\n0.1\n", TFitRefusalKind::FieldCount,
     "line 3: two numbers expected (voltage, current), found 1 field"},
    {"CommasSplitALineOfADecimalCommaFile", "U;I\n0;-0,005\n1,2\n", TFitRefusalKind::AmbiguousComma,
     "line 3: '1,2': its commas may be decimal marks or separate columns: separate the columns with ';' or a tab"},
    {"CommasSplitALineBeforeADecimalComma", "U;I\n1,2\n0;-0,005\n", TFitRefusalKind::AmbiguousComma,
     "line 2: '1,2': its commas may be decimal marks or separate columns: separate the columns with ';' or a tab"},
    {"SecondHeader", "V,I\nvolts,amperes\n", TFitRefusalKind::NotANumber, "line 2: 'volts' is not a number"},
    {"InvalidUtf8Field", "0,-0.005\n0.1,\xC3(\xFF\n", TFitRefusalKind::NotANumber,
     "line 2: '\\xc3(\\xff' is not a number"},
    {"FieldOf40Characters", "0,-0.005\n0.1," + std::string(39, '7') + "x\n", TFitRefusalKind::NotANumber,
     "line 2: '777777777777777777777777777777777777777x' is not a number"},
    {"LongField", "0,-0.005\n0.1," + std::string(100, '7') + "x\n", TFitRefusalKind::NotANumber,
     "line 2: '7777777777777777777777777777777777777777...' is not a number"},
    {"CommasAsBothMarksAndSeparators", "0,5,0,003\n", TFitRefusalKind::AmbiguousComma,
     "line 1: '0,5,0,003': its commas may be decimal marks or separate columns: separate the columns with ';' or a "
     "tab"},
    {"ThreeWholeNumbers", "U,I\n0,5,-1\n", TFitRefusalKind::AmbiguousComma,
     "line 2: '0,5,-1': its commas may be decimal marks or separate columns: separate the columns with ';' or a tab"},
    {"CommaAfterBlank", "1,5, 2,5\n", TFitRefusalKind::AmbiguousComma,
     "line 1: '1,5, 2,5': its commas may be decimal marks or separate columns: separate the columns with ';' or a "
     "tab"},
    {"PointThenComma", "0.5;-0.003\n0,6;0.001\n", TFitRefusalKind::MixedDecimalMarks,
     "line 2: '0,6' has another decimal mark than the numbers before it: a file writes all its decimals alike"},
    {"CommaThenPointInOneLine", "0,5\t-0.003\n", TFitRefusalKind::MixedDecimalMarks,
     "line 1: '-0.003' has another decimal mark than the numbers before it: a file writes all its decimals alike"},
    {"ThousandsInAPointFile", "V\tI\n0.5\t-0.003\n1,000\t0.001\n", TFitRefusalKind::MixedDecimalMarks,
     "line 3: '1,000' has another decimal mark than the numbers before it: a file writes all its decimals alike"},
    {"GroupedThousands", "0;1.000,5\n", TFitRefusalKind::NotANumber, "line 1: '1.000,5' is not a number"},
    {"UnknownUnit", "V [V],I [A rms]\n0,-0.005\n", TFitRefusalKind::UnknownUnit,
     "line 1: the current's unit 'A rms' is not known: write A, mA, uA, nA, pA or kA, or one of them per cm^2 or "
     "m^2"},
    {"Binary",
     std::string("\x7F"
                 "ELF\x02\x01\x01\0\0\0",
                 10),
     TFitRefusalKind::NotText, "line 1: the byte 0x7f is not text: the input must be a table of numbers"},
    {"EscapeInLineThree", "V,I\n0,-0.005\n0.1\x1B[2J,0.2\n", TFitRefusalKind::NotText,
     "line 3: the byte 0x1b is not text: the input must be a table of numbers"},
    {"Utf16LittleEndianMark", std::string("\xFF\xFEV\0,\0I\0\n\0", 10), TFitRefusalKind::Utf16,
     "the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII"},
    {"Utf16BigEndianMark", std::string("\xFE\xFF\0V\0,\0I\0\n", 10), TFitRefusalKind::Utf16,
     "the input is UTF-16 text (big-endian): save it as UTF-8 or ASCII"},
    {"Utf16WithoutMark",
     std::string("0\0,\0-\0"
                 "0\0.\0"
                 "0\0"
                 "0\0"
                 "5\0\r\0\n\0",
                 20),
     TFitRefusalKind::Utf16, "the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII"},
    {"LongLine", "0," + std::string(5000, '1') + "\n", TFitRefusalKind::LineTooLong,
     "line 1: longer than 4096 bytes: not a line of two numbers"},
};

class ReadCurveTextRefuses : public testing::TestWithParam<TBadText> {};

TEST_P(ReadCurveTextRefuses, WithItsKindNumbersAndText)
{
    const TFitRefusal refusal = RefusalOf(GetParam().text);
    // Kind and message are checked apart, since a caller may act on the kind alone while the
    // message also proves the numbers and text the refusal carries.
    EXPECT_EQ(refusal.kind, GetParam().kind);
    EXPECT_EQ(FitRefusalText(refusal), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadCurveTextRefuses, testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Limits at their edges ---------------------------------------------------------

// The limits the README, the manual page and --help state.
TEST(CurveLimits, AreTheDocumentedOnesByDefault)
{
    const TCurveReadOptions options;
    EXPECT_EQ(options.pointLimit, 10'000'000u);
    EXPECT_EQ(options.lineLimit, 20'000'000u);
    // The line tests below read with the default options and name 4096 and 4097 outright, so they
    // have to change together with this default.
    EXPECT_EQ(options.lineBytes, 4096u);
}

// A point line of exactly `bytes` bytes before its LF: "0.5," then blanks,
// then "0.001", and a CR at its end when `cr`.
std::string LineOf(std::size_t bytes, bool cr)
{
    // The fixed parts take 9 bytes, or 10 with the CR, and blanks fill the rest: 4096 bytes
    // without a CR need 4087 blanks. A smaller `bytes` than the fixed parts would wrap the
    // unsigned subtraction around to a huge count.
    const std::string start = "0.5,", end = cr ? "0.001\r" : "0.001";
    return start + std::string(bytes - start.size() - end.size(), ' ') + end + '\n';
}

struct TLineRow {
    const char* name;
    std::size_t bytes;
    // The CR counts towards the line's bytes while the LF does not: 4096 bytes including the CR
    // are read, 4097 including it are refused.
    bool cr;
    bool read;
};

const TLineRow kLineRows[] = {
    {"Of4096Bytes", 4096, false, true},
    {"Of4097Bytes", 4097, false, false},
    {"Of4096BytesWithItsCr", 4096, true, true},
    {"Of4097BytesWithItsCr", 4097, true, false},
};

class CurveLineBytes : public testing::TestWithParam<TLineRow> {};

// The real 4096 bytes, in a text and in a stream whose 64 KiB blocks split
// the line: read up to the limit, refused one byte beyond it.
TEST_P(CurveLineBytes, AreReadUpToTheLimitAndRefusedBeyond)
{
    const TLineRow& row = GetParam();
    // Rows of 9 bytes, 7171 of them, make 64,539 bytes; with the 4 of the header the long line
    // starts at offset 64,543. The first 64 KiB block then ends 993 bytes into that line, so its
    // length has to be carried over from one block to the next.
    std::string padding;
    while (padding.size() < 64 * 1024 - 1000) padding += "0.25,0.5\n";
    for (const std::string& before : {std::string("V,I\n"), "V,I\n" + padding}) {
        const std::string text = before + LineOf(row.bytes, row.cr) + "0.75,0.002\n";
        std::istringstream stream(text);
        const TCurveRead fromStream = ReadCurveStream(stream);
        const TCurveRead fromText = ReadCurveText(text);
        const std::size_t line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
        for (const TCurveRead* read : {&fromText, &fromStream}) {
            if (row.read) {
                ASSERT_TRUE(*read) << FitRefusalText(read->Error());
                EXPECT_EQ((*read)->points[line - 2].V, 0.5);
                EXPECT_EQ((*read)->points[line - 2].I, 0.001);
            } else {
                ASSERT_FALSE(*read);
                // Compares the whole refusal, so the fields not named here must have kept their
                // defaults.
                EXPECT_EQ(read->Error(),
                          (TFitRefusal{.kind = TFitRefusalKind::LineTooLong, .line = line, .limit = 4096}));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, CurveLineBytes, testing::ValuesIn(kLineRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct TCountRow {
    const char* name;
    std::string text;
    bool read;
    // Compared as a whole. Too many points names the line of the first point beyond the cap; too
    // many lines gives only the limit and no line.
    TFitRefusal refusal; // when not read
};

// With a cap of 3 points and 6 lines: the limits' edges, each counted as
// the defaults count them (blank lines, the header and a last line without
// LF are lines).
std::vector<TCountRow> CountRows()
{
    // Fills the refusal of the rows that are read, where the test does not look at it.
    const TFitRefusal noPoint{.kind = TFitRefusalKind::FlatCurve};
    return {
        {"ThreePoints", "V,I\n1,2\n3,4\n5,6\n", true, noPoint},
        {"FourPoints",
         "V,I\n1,2\n3,4\n5,6\n7,8\n",
         false,
         {.kind = TFitRefusalKind::TooManyPoints, .line = 5, .limit = 3}},
        {"SixLines", "V,I\n\n1,2\n\n3,4\n5,6\n", true, noPoint},
        {"SixLinesTheLastWithoutLf", "V,I\n\n1,2\n\n3,4\n5,6", true, noPoint},
        {"SevenLines", "V,I\n\n1,2\n\n3,4\n5,6\n\n", false, {.kind = TFitRefusalKind::TooManyLines, .limit = 6}},
        {"SevenLinesTheLastWithoutLf",
         "V,I\n\n1,2\n\n3,4\n5,6\n ",
         false,
         {.kind = TFitRefusalKind::TooManyLines, .limit = 6}},
    };
}

class CurveCounts : public testing::TestWithParam<TCountRow> {};

TEST_P(CurveCounts, AreReadUpToTheirCapsAndRefusedBeyond)
{
    const TCountRow& row = GetParam();
    TCurveReadOptions options;
    options.pointLimit = 3;
    options.lineLimit = 6;
    std::istringstream stream(row.text);
    // The text and the stream go through the same expectations, so both ways in must count alike.
    // The stream can be read only once, so it is made anew for each row.
    for (const TCurveRead& read : {ReadCurveText(row.text, options), ReadCurveStream(stream, options)}) {
        if (row.read) {
            ASSERT_TRUE(read) << FitRefusalText(read.Error());
            EXPECT_EQ(Pairs(read->points), (TPairs{{1, 2}, {3, 4}, {5, 6}}));
        } else {
            ASSERT_FALSE(read);
            EXPECT_EQ(read.Error(), row.refusal) << FitRefusalText(read.Error());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Caps, CurveCounts, testing::ValuesIn(CountRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Bounded ----------------------------------------------------------------

// A stream that never ends: `pattern` over and over, and a count of the
// bytes it gave.
class TEndlessBuffer : public std::streambuf {
public:
    // Repeats the whole pattern until the block has at least 4096 bytes, so a block ends where a
    // pattern ends and the join to the next one cannot be seen. The 10 bytes of a point line give
    // a block of 4100. An empty pattern would keep the loop from ending.
    explicit TEndlessBuffer(std::string pattern) : block_(pattern)
    {
        while (block_.size() < 4096) block_ += pattern;
    }

    std::size_t Given() const { return given_; }

protected:
    // Called when the reader has used up the block: hands out the same block again and never
    // reports the end. The bytes are counted when handed out, so the count may be ahead of what
    // was consumed by part of a block. to_int_type keeps a byte of 0xFF from looking like the end
    // of the stream.
    int_type underflow() override
    {
        given_ += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_[0]);
    }

private:
    std::string block_;
    std::size_t given_ = 0;
};

struct TEndlessRow {
    const char* name;
    const char* pattern;
    TFitRefusalKind kind;
};

// Each pattern can be stopped by one guard only or meets one first. The endless line has no LF, so
// neither cap on counts can help, only the limit on a line's bytes. The zeros have no LF either,
// but must be refused as not text, and not as UTF-16, before the line grows too long.
const TEndlessRow kEndless[] = {
    {"Points", "0.5,0.001\n", TFitRefusalKind::TooManyPoints},
    {"BlankLines", "\r\n", TFitRefusalKind::TooManyLines},
    {"OneEndlessLine", "1", TFitRefusalKind::LineTooLong},
    {"Zeros", "\0", TFitRefusalKind::NotText},
};

class ReadCurveStreamEndless : public testing::TestWithParam<TEndlessRow> {};

// With the limits lowered a thousandfold the reader stops as it would at
// its own: at the limit, having read no more than a block beyond it.
TEST_P(ReadCurveStreamEndless, StopsAtItsLimit)
{
    // The row's "\0" is an empty string when read as a const char*, and an empty pattern would
    // hang the buffer's constructor. An empty pattern therefore stands for a single NUL byte.
    const std::string pattern = GetParam().pattern[0] ? GetParam().pattern : std::string(1, '\0');
    TEndlessBuffer buffer(pattern);
    std::istream in(&buffer);
    TCurveReadOptions options;
    options.pointLimit = kCurvePointLimit / 1000;
    options.lineLimit = kCurveLineLimit / 1000;
    const TCurveRead read = ReadCurveStream(in, options);
    ASSERT_FALSE(read) << "read to the end of an endless stream";
    EXPECT_EQ(read.Error().kind, GetParam().kind) << FitRefusalText(read.Error());
    // The longest line among the patterns that have an LF is 10 bytes, "0.5,0.001" and its LF, so
    // the lines up to the cap take at most ten times the cap. The 128 KiB leave room for blocks
    // read ahead and for the line that never ends.
    EXPECT_LE(buffer.Given(), options.lineLimit * 10 + 128 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Streams, ReadCurveStreamEndless, testing::ValuesIn(kEndless),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadCurveText, NamesItsLimitsInItsRefusals)
{
    TCurveReadOptions options;
    options.pointLimit = 2;
    options.lineLimit = 5;
    EXPECT_EQ(FitRefusalText(RefusalOf("V,I\n1,2\n3,4\n5,6\n", options)),
              "line 4: more than 2 points: the reader stops there");
    // Six blank lines pass the cap of five before any header or point is seen, so blank lines
    // alone must count.
    EXPECT_EQ(FitRefusalText(RefusalOf("\n\n\n\n\n\n1,2\n", options)), "more than 5 lines: the reader stops there");
}

// Blocks of 64 KiB split lines anywhere: the points are the text's.
TEST(ReadCurveStream, ReadsWhatTheTextHoldsAcrossItsBlocks)
{
    std::string text = "V [V],I [A]\r\n";
    // Each line has 20 bytes: 8 for the voltage, a comma, 9 for the current, which stays negative
    // throughout, and CR LF. After the 13 bytes of the header, the end of the first 64 KiB block
    // falls 3 bytes into a line, within the voltage, and the end of the second falls between a CR
    // and its LF.
    for (int i = 0; i < 20000; ++i) text += std::to_string(i * 1e-4) + "," + std::to_string(-0.005 + i * 1e-7) + "\r\n";
    ASSERT_GT(text.size(), 4u * 64 * 1024);
    std::istringstream in(text);
    const TCurveRead read = ReadCurveStream(in);
    ASSERT_TRUE(read);
    // The same text read in one piece is the reference, so this proves that the two readers agree;
    // the values themselves are checked by the tests above.
    EXPECT_EQ(Pairs(read->points), PointsOf(text));
}

// ---- Files ------------------------------------------------------------------

TEST(ReadCurveFile, ReadsAFileAndRefusesADirectoryOrAMissingFile)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumetta-curve-text-test.csv";
    {
        // Binary, so that the LFs reach the file unchanged. The inner scope closes the file, and
        // so writes it out, before it is read below.
        std::ofstream file(path, std::ios::binary);
        file << "V,I [mA]\n0,-5\n0.5,1\n";
    }
    const TCurveRead read = ReadCurveFile(path.string());
    // Removed before the first assertion, so that a failed read leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(Pairs(read->points), (TPairs{{0, -0.005}, {0.5, 0.001}}));
    EXPECT_EQ(read->columns, (TCurveColumns{"", "mA", false}));

    const TFitRefusal directory = ReadCurveFile("/").Error();
    EXPECT_EQ(directory.kind, TFitRefusalKind::IsDirectory);
    // The words after the colon here and in the message for the missing file are the system's own
    // error texts, so the test expects a POSIX system with English messages, on which "/" is a
    // directory.
    EXPECT_EQ(FitRefusalText(directory), "cannot read '/': Is a directory");
    const TFitRefusal missing = ReadCurveFile("/nonexistent/curve.csv").Error();
    EXPECT_EQ(missing.kind, TFitRefusalKind::CannotOpen);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(FitRefusalText(missing), "cannot open '/nonexistent/curve.csv': No such file or directory");
}

} // namespace
