// What the curve reader takes, what it refuses with which numbers, and that
// no input, however large or endless, makes it read on without bound.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "fit/CurveText.h"
#include "fit/FitError.h"
#include "report/FitDiagnosticText.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

std::vector<std::pair<double, double>> Pairs(const TCurvePoints& points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const TCurvePoint& p : points) pairs.emplace_back(p.V, p.I);
    return pairs;
}

TCurveReadOptions Sign(TCurrentSign sign)
{
    TCurveReadOptions options;
    options.sign = sign;
    return options;
}

TFitRefusal RefusalOf(const std::string& text, const TCurveReadOptions& options = {})
{
    try {
        ReadCurveText(text, options);
    } catch (const EFitError& error) {
        return error.Refusal();
    }
    ADD_FAILURE() << "read: " << text.substr(0, 60);
    return TFitRefusal{.kind = TFitRefusalKind::FlatCurve};
}

// ---- Taken ----------------------------------------------------------------

TEST(ReadCurveText, TakesTheSweepsCsvWithItsFiguresAsItIs)
{
    const std::string text = "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
                             "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n"
                             "\n"
                             "V [V],I [A]\n"
                             "-0.20000000000000001,-0.0050030400000005762\n"
                             "-0.19,-0.0050028400000005744\n";
    EXPECT_EQ(Pairs(ReadCurveText(text)), (std::vector<std::pair<double, double>>{{-0.2, -0.0050030400000005762},
                                                                                  {-0.19, -0.0050028400000005744}}));
}

// The window's 点と結果をタブ区切りでコピー: the same table with tabs, and
// the locale's decimal separator.
TEST(ReadCurveText, TakesTheWindowsTabbedCopyOfTheSweepsTable)
{
    const std::vector<std::pair<double, double>> expected = {{-0.2, -0.0050030400000005762}, {-0.19, -0.00500284}};
    const std::string figures = "Voc [V]\tIsc [A]\tPmax [W]\tFF\tu [%]\tRoc [ohm]\tRsc [ohm]\n"
                                "0.66\t0.004999\t0.002512\t0.761417\t5.0244\t15.18649\t\n\nV [V]\tI [A]\n";
    EXPECT_EQ(Pairs(ReadCurveText(figures + "-0.20000000000000001\t-0.0050030400000005762\n-0.19\t-0.00500284\n")),
              expected);
    TCurveReadOptions comma;
    comma.decimalSeparator = ",";
    std::string german = figures + "-0,20000000000000001\t-0,0050030400000005762\n-0,19\t-0,00500284\n";
    EXPECT_EQ(Pairs(ReadCurveText(german, comma)), expected);
}

TEST(ReadCurveText, TakesPlainColumnsWithOrWithoutHeaderInEitherSign)
{
    const std::vector<std::pair<double, double>> expected = {{0, -0.005}, {0.5, 0.001}};
    EXPECT_EQ(Pairs(ReadCurveText("0,-0.005\n0.5,0.001\n")), expected);
    EXPECT_EQ(Pairs(ReadCurveText("\xEF\xBB\xBFU (V)\tI (A)\r\n0\t-0.005\r\n\r\n 0.5   1e-3\r\n")), expected);
    EXPECT_EQ(Pairs(ReadCurveText("V,I\n0,0.005\n0.5,-0.001\n", Sign(TCurrentSign::Source))), expected);
    EXPECT_EQ(Pairs(ReadCurveText("0,-0.005\n0.5,0.001")), expected) << "no line end after the last point";
}

struct TUnitRow {
    const char* name;
    const char* header;
    double V; // of the point "500,-5"
    double I;
};

const TUnitRow kUnitRows[] = {
    {"NoUnits", "V,I", 500, -5},
    {"VoltsAndAmperes", "V [V],I [A]", 500, -5},
    {"Milliamperes", "U (V),I (mA)", 500, -5e-3},
    {"MillivoltsAndMilliamperes", "V [mV],I [mA]", 0.5, -5e-3},
    {"MicroSignUtf8",
     "V,I (\xC2\xB5"
     "A)",
     500, -5e-6},
    {"MicroSignLatin1",
     "V,I (\xB5"
     "A)",
     500, -5e-6},
    {"GreekMu",
     "V,I [\xCE\xBC"
     "A]",
     500, -5e-6},
    {"LetterU", "Voltage [V],Current [uA]", 500, -5e-6},
    {"Nanoamperes", "V / V,I / nA", 500, -5e-9},
    {"WordsNotUnits", "Voltage (Volts),Current (Amps)", 500, -5},
};

class ReadCurveTextUnits : public testing::TestWithParam<TUnitRow> {};

TEST_P(ReadCurveTextUnits, ScaleTheColumnsToVoltsAndAmperes)
{
    const TUnitRow& row = GetParam();
    const TCurvePoints points = ReadCurveText(std::string(row.header) + "\n500,-5\n");
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].V, row.V);
    EXPECT_EQ(points[0].I, row.I);
}

INSTANTIATE_TEST_SUITE_P(Headers, ReadCurveTextUnits, testing::ValuesIn(kUnitRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The window reads with the locale's separator: fields then split at
// semicolons, or at blanks and tabs.
TEST(ReadCurveText, TakesTheLocalesDecimalComma)
{
    TCurveReadOptions comma;
    comma.decimalSeparator = ",";
    const std::vector<std::pair<double, double>> expected = {{0.5, -0.005}, {0.6, 0.001}};
    EXPECT_EQ(Pairs(ReadCurveText("U;I\n0,5;-0,005\n0,6;0,001\n", comma)), expected);
    EXPECT_EQ(Pairs(ReadCurveText("U\tI (mA)\n0,5\t-5\n0,6\t1\n", comma)), expected);
    EXPECT_EQ(Pairs(ReadCurveText("0,5 -0,005\n0,6   0,001\n", comma)), expected);
}

// ---- Refused --------------------------------------------------------------

struct TBadText {
    const char* name;
    std::string text;
    TFitRefusalKind kind;
    const char* message;
};

const TBadText kBadTexts[] = {
    {"NotANumber", "V,I\n0,-0.005\n0.1,abc\n", TFitRefusalKind::NotANumber, "line 3: 'abc' is not a number"},
    {"CommaDecimal", "0;-0,005\n", TFitRefusalKind::NotANumber, "line 1: '0;-0' is not a number"},
    {"NaN", "0,-0.005\n0.1,NaN\n", TFitRefusalKind::NotFinite, "line 2: 'NaN' is not a finite number"},
    {"Infinity", "0,-0.005\n-inf,0.1\n", TFitRefusalKind::NotFinite, "line 2: '-inf' is not a finite number"},
    {"BeyondDouble", "0,-0.005\n1e999,0.1\n", TFitRefusalKind::BeyondDoubleRange,
     "line 2: '1e999' is beyond the double range"},
    {"ThreeColumns", "0,-0.005,1\n", TFitRefusalKind::FieldCount,
     "line 1: two numbers expected (voltage, current), found 3 fields"},
    {"OneColumn", "0,-0.005\n\n0.1\n", TFitRefusalKind::FieldCount,
     "line 3: two numbers expected (voltage, current), found 1 field"},
    {"SecondHeader", "V,I\nvolts,amperes\n", TFitRefusalKind::NotANumber, "line 2: 'volts' is not a number"},
    {"InvalidUtf8Field", "0,-0.005\n0.1,\xC3(\xFF\n", TFitRefusalKind::NotANumber,
     "line 2: '\\xc3(\\xff' is not a number"},
    {"LongField", "0,-0.005\n0.1," + std::string(100, '7') + "x\n", TFitRefusalKind::NotANumber,
     "line 2: '7777777777777777777777777777777777777777...' is not a number"},
    {"CurrentDensity", "V,J (mA/cm^2)\n0,-20\n", TFitRefusalKind::CurrentDensity,
     "line 1: the current's unit 'mA/cm^2' is a density: give the current in A, mA, uA or nA"},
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
    EXPECT_EQ(refusal.kind, GetParam().kind);
    EXPECT_EQ(FitRefusalText(refusal), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadCurveTextRefuses, testing::ValuesIn(kBadTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Bounded ----------------------------------------------------------------

// A stream that never ends: `pattern` over and over, and a count of the
// bytes it gave.
class TEndlessBuffer : public std::streambuf {
public:
    explicit TEndlessBuffer(std::string pattern) : block_(pattern)
    {
        while (block_.size() < 4096) block_ += pattern;
    }

    std::size_t Given() const { return given_; }

protected:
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
    const std::string pattern = GetParam().pattern[0] ? GetParam().pattern : std::string(1, '\0');
    TEndlessBuffer buffer(pattern);
    std::istream in(&buffer);
    TCurveReadOptions options;
    options.pointLimit = kCurvePointLimit / 1000;
    options.lineLimit = kCurveLineLimit / 1000;
    try {
        ReadCurveStream(in, options);
        FAIL() << "read to the end of an endless stream";
    } catch (const EFitError& error) {
        EXPECT_EQ(error.Refusal().kind, GetParam().kind) << FitRefusalText(error.Refusal());
    }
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
    EXPECT_EQ(FitRefusalText(RefusalOf("\n\n\n\n\n\n1,2\n", options)), "more than 5 lines: the reader stops there");
}

// Blocks of 64 KiB split lines anywhere: the points are the text's.
TEST(ReadCurveStream, ReadsWhatTheTextHoldsAcrossItsBlocks)
{
    std::string text = "V [V],I [A]\r\n";
    for (int i = 0; i < 20000; ++i) text += std::to_string(i * 1e-4) + "," + std::to_string(-0.005 + i * 1e-7) + "\r\n";
    ASSERT_GT(text.size(), 4u * 64 * 1024);
    std::istringstream in(text);
    EXPECT_EQ(Pairs(ReadCurveStream(in)), Pairs(ReadCurveText(text)));
}

// ---- Files ------------------------------------------------------------------

TEST(ReadCurveFile, ReadsAFileAndRefusesADirectoryOrAMissingFile)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumetta-curve-text-test.csv";
    {
        std::ofstream file(path, std::ios::binary);
        file << "V,I\n0,-0.005\n0.5,0.001\n";
    }
    EXPECT_EQ(Pairs(ReadCurveFile(path.string())), (std::vector<std::pair<double, double>>{{0, -0.005}, {0.5, 0.001}}));
    std::filesystem::remove(path);

    const auto refusal = [](const std::string& name) {
        try {
            ReadCurveFile(name);
        } catch (const EFitError& error) {
            return error.Refusal();
        }
        return TFitRefusal{.kind = TFitRefusalKind::FlatCurve};
    };
    const TFitRefusal directory = refusal("/");
    EXPECT_EQ(directory.kind, TFitRefusalKind::IsDirectory);
    EXPECT_EQ(FitRefusalText(directory), "cannot read '/': Is a directory");
    const TFitRefusal missing = refusal("/nonexistent/curve.csv");
    EXPECT_EQ(missing.kind, TFitRefusalKind::CannotOpen);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_EQ(FitRefusalText(missing), "cannot open '/nonexistent/curve.csv': No such file or directory");
}

} // namespace
