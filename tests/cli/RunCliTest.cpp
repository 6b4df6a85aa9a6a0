/*
 * Drives the lumetta-sweep command line with argument lists and checks what a caller would see:
 * the exit status, the text on stdout and the text on stderr. Expected texts sit in tables of
 * cases, and each table feeds one parameterized test, so new behaviour is usually covered by
 * adding a row. Successful runs must leave stderr empty, failed runs must leave stdout empty. Two
 * kinds of expectation are computed instead of typed in: figures of a cell outside the reference
 * table, and the points, which come from a direct sweep of the default cell.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cell/Sweep.h"
#include "cli/RunCli.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LiteralRun.h"
#include "tests/support/RecordingListener.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Invoke;
using clitest::PointsAfter;
using clitest::TPointBits;

// The points test sweeps this cell directly and compares it with runs that pass no cell option, so
// it has to stay the cell the command line starts from.
constexpr const TCellParameters& kDefaults = kDefaultCell;

// Used in two ways: as the beginning of the --help output and as the whole second line of stderr
// after a status 64 error. It carries its own newline for that second use.
const char* const kUsageLine =
    "usage: lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=TEXT]... [--points] [--format=text|csv|json]\n";

// ---- Whole outputs ------------------------------------------------------

struct TOutputCase {
    // Becomes the last part of the gtest test name, so it must be unique within the table and hold
    // only letters, digits and underscores.
    const char* name;
    std::vector<std::string_view> args;
    const char* out;
    // For a cell outside the reference table, "{Voc}" … "{Rsc}" in `out`
    // stand for the figures of its literal Run (tests/support/LiteralRun.h).
    std::optional<TCellParameters> literal = std::nullopt;
};

// 0.5 A of photocurrent on 1e-2 cm^2.
constexpr TCellParameters kBrightSmallCell{1e-2, 1e-30, 1, 10, 1e9, 1, 300};

// Each format shows a missing figure in its own way: text prints "-" in place of the number, csv
// leaves the field empty but keeps its comma, and json drops the key. A csv row therefore keeps
// its seven columns, six commas, even when no figure exists. The typed figures can't be recomputed
// from one another, since they are rounded for printing: 0.002512 / (0.66 * 0.004999) gives about
// 0.76136, while FF reads 0.761417.
const TOutputCase kOutputs[] = {
    {"NoOptions",
     {},
     "Voc  = 0.66 [V]\n"
     "Isc  = 0.004999 [A]\n"
     "Pmax = 0.002512 [W]\n"
     "FF   = 0.761417\n"
     "u    = 5.0244 [%]\n"
     "Roc  = 15.18649 [Ω]\n"
     "Rsc  = 50000 [Ω]\n"},
    {"FormatCsv",
     {"--format", "csv"},
     "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
     "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n"},
    {"FormatJson",
     {"--format=json"},
     "{\n"
     "  \"units\": {\"Voc\": \"V\", \"Isc\": \"A\", \"Pmax\": \"W\", \"FF\": \"\", \"u\": \"%\", "
     "\"Roc\": \"ohm\", \"Rsc\": \"ohm\", \"V\": \"V\", \"I\": \"A\"},\n"
     "  \"figures\": {\"Voc\": \"0.66\", \"Isc\": \"0.004999\", \"Pmax\": \"0.002512\", \"FF\": \"0.761417\", "
     "\"u\": \"5.0244\", \"Roc\": \"15.18649\", \"Rsc\": \"50000\"}\n"
     "}\n"},
    // 0.5 A of photocurrent on 1e-2 cm^2: the current never turns positive,
    // so Voc, FF and Roc are missing; the short-circuit currents are equal, so Rsc is too.
    {"TextMissingFigures",
     {"--Jph=1", "--Jo=1e-30", "--Rsh=1e9", "--S=1e-2"},
     "Voc  = - [V]\n"
     "Isc  = {Isc} [A]\n"
     "Pmax = {Pmax} [W]\n"
     "FF   = -\n"
     "u    = {u} [%]\n"
     "Roc  = - [Ω]\n"
     "Rsc  = - [Ω]\n",
     kBrightSmallCell},
    {"CsvMissingFigures",
     {"--Jph=1", "--Jo=1e-30", "--Rsh=1e9", "--S=1e-2", "--format=csv"},
     "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
     ",{Isc},{Pmax},,{u},,\n",
     kBrightSmallCell},
    {"JsonMissingFigures",
     {"--Jph=1", "--Jo=1e-30", "--Rsh=1e9", "--S=1e-2", "--format=json"},
     "{\n"
     "  \"units\": {\"Voc\": \"V\", \"Isc\": \"A\", \"Pmax\": \"W\", \"FF\": \"\", \"u\": \"%\", "
     "\"Roc\": \"ohm\", \"Rsc\": \"ohm\", \"V\": \"V\", \"I\": \"A\"},\n"
     "  \"figures\": {\"Isc\": \"{Isc}\", \"Pmax\": \"{Pmax}\", \"u\": \"{u}\"}\n"
     "}\n",
     kBrightSmallCell},
    // The first search starts below -2^27 A, where the step no longer moves
    // the current: no point, no figure.
    {"JsonNoPointAtAll",
     {"--Jph", "1e9", "--points", "--format", "json"},
     "{\n"
     "  \"units\": {\"Voc\": \"V\", \"Isc\": \"A\", \"Pmax\": \"W\", \"FF\": \"\", \"u\": \"%\", "
     "\"Roc\": \"ohm\", \"Rsc\": \"ohm\", \"V\": \"V\", \"I\": \"A\"},\n"
     "  \"figures\": {},\n"
     "  \"points\": []\n"
     "}\n"},
    {"CsvNoPointAtAll",
     {"--Jph", "1e9", "--points", "--format", "csv"},
     "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
     ",,,,,,\n"
     "\n"
     "V [V],I [A]\n"},
    {"Version", {"--version"}, "lumetta-sweep 1.10\n"},
    // Options are read in order; --version ends the reading before the mistake.
    {"VersionBeforeAMistake", {"--version", "--bogus"}, "lumetta-sweep 1.10\n"},
};

class CliOutput : public ::testing::TestWithParam<TOutputCase> {};

// The comparison covers the whole of stdout, so spacing, line ends and the order of figures are
// all part of the contract.
TEST_P(CliOutput, IsExactlyTheDocumentedText)
{
    const TOutputCase& c = GetParam();
    const clitest::TRun run = Invoke(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Placeholders are filled in only for rows that carry a literal cell. That cell must equal
    // what the row's options produce: kBrightSmallCell repeats the S, Jo, Jph and Rsh given as
    // options, while its Rs, n and T have to match the defaults the options leave alone.
    EXPECT_EQ(run.out, c.literal ? WithLiteralFigures(c.out, *c.literal) : c.out);
}

INSTANTIATE_TEST_SUITE_P(Invocations, CliOutput, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliHelp, StartsWithTheUsageAndNamesEveryOptionAndFormat)
{
    const clitest::TRun run = Invoke({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with(kUsageLine)) << run.out;
    // EXPECT inside the loop lets one run report every missing word, and streaming the word tells
    // which one it was.
    for (const char* word : {"--S", "--Jo", "--Jph", "--Rs", "--Rsh", "--n", "--T", "--points", "--format", "--version",
                             "text", "csv", "json", "exit 2", "exit 3", "exit 64"}) {
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

// ---- Points -------------------------------------------------------------

struct TPointsCase {
    const char* name;
    std::vector<std::string_view> args;
    const char* marker;      // the points follow it
    const char* figuresLine; // a line that must still be there
};

// The markers include the line breaks before the points header, which pins the blank line
// separating figures from points in text and csv. The json row also puts --format ahead of
// --points, the reverse of the csv row, so both orders are exercised.
const TPointsCase kPointsCases[] = {
    {"Text", {"--points"}, "\n\nV [V]                    I [A]\n", "Voc  = 0.66 [V]\n"},
    {"Csv",
     {"--points", "--format", "csv"},
     "\n\nV [V],I [A]\n",
     "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n"},
    {"Json", {"--format=json", "--points"}, "\n  \"points\": [\n", "\"figures\": {\"Voc\": \"0.66\","},
};

class CliPoints : public ::testing::TestWithParam<TPointsCase> {};

// Two routes must meet: the doubles a listener receives straight from RunSweep, and the same
// doubles printed by the command line and parsed back. Comparing bit patterns allows no tolerance
// and even tells 0.0 from -0.0, so the printed text needs enough digits to restore each double; 17
// significant digits are enough for that.
TEST_P(CliPoints, ReadBackToTheSweepsDoublesBitForBit)
{
    TRecordingListener direct;
    RunSweep(kDefaults, direct);
    std::vector<TPointBits> expected;
    for (const auto& p : direct.points) expected.push_back({clitest::Bits(p.V), clitest::Bits(p.I)});

    const clitest::TRun run = Invoke(GetParam().args);
    // ASSERT ends the test here, because a failed run has no points worth parsing.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(GetParam().figuresLine), std::string::npos) << run.out;
    EXPECT_EQ(PointsAfter(run.out, GetParam().marker), expected);
}

INSTANTIATE_TEST_SUITE_P(Formats, CliPoints, ::testing::ValuesIn(kPointsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// As --help and the README say: from line 5 on, csv with --points holds the
// points and nothing else, so `tail -n +5` keeps just them.
TEST(CliPoints, CsvPointsStartOnLineFive)
{
    const clitest::TRun run = Invoke({"--points", "--format=csv"});
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Four lines come first (figure names, figures, a blank line, the points header), then 99
    // points. getline adds no empty entry for the final newline, so the count is exact. ASSERT
    // also guards the fixed indices below.
    ASSERT_EQ(lines.size(), 4u + 99u);
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "V [V],I [A]");
    // regex_match must cover the whole line, so a point is exactly two non-empty fields; "nan" or
    // "inf" would fail, as their letters are not in the set.
    const std::regex point(R"([-0-9.e]+,[-0-9.e]+)");
    for (std::size_t i = 4; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], point)) << lines[i];
    // The searched phrase contains the help text's own line break and indentation, so rewrapping
    // that paragraph means changing this string too.
    EXPECT_NE(Invoke({"--help"}).out.find("(tail -n +5 keeps\n        just the points)"), std::string::npos);
}

// ---- Errors -------------------------------------------------------------

struct TErrorCase {
    const char* name;
    std::vector<std::string_view> args;
    int status;
    const char* firstLine; // of stderr, without its newline
};

// The status tells the kinds apart: 2 for a value that can't be read or breaks a rule, 3 for a
// floating-point fault while computing, 64 for a malformed command line. One message can occur
// under two statuses: 1e400 is too large for a double when read (2), while the T=1e-297 row
// overflows in the sweep (3). T=1e-310 is subnormal but not zero, so it gets past the checks and
// ends as a division by zero. The spaces around the rule messages, including the full-width one at
// the end, are compared as well.
const TErrorCase kErrors[] = {
    {"JphNotANumber", {"--Jph", "abc"}, 2, "'abc' は浮動小数点数ではありません"},
    {"TextNamedAsTyped", {"--Rs= 1,000 "}, 2, "' 1,000 ' は浮動小数点数ではありません"},
    {"EmptyText", {"--S="}, 2, "'' は浮動小数点数ではありません"},
    // Jo is read before T, as the window reads its fields, whatever the option order.
    {"FirstBadTextInFieldOrder", {"--T", "x", "--Jo", "y"}, 2, "'y' は浮動小数点数ではありません"},
    {"BeyondDoubleRange", {"--S", "1e400"}, 2, "浮動小数点数のオーバーフロー"},
    {"FirstRuleBroken", {"--Rsh", "0", "--T", "0"}, 2, " Rsh エラー　"},
    {"NAboveTwo", {"--n=2.001"}, 2, " n エラー　"},
    {"InvalidOperation", {"--Jo", "0", "--Rs", "1e5"}, 3, "不正な浮動小数点数演算命令"},
    {"DivisionByZero", {"--T", "1e-310"}, 3, "0 による浮動小数点数除算"},
    {"OverflowInSweep", {"--T", "1e-297", "--Rs", "1e10"}, 3, "浮動小数点数のオーバーフロー"},
    {"UnknownOption", {"--x"}, 64, "lumetta-sweep: unknown option '--x'"},
    {"NamesAreCaseSensitive", {"--s", "1"}, 64, "lumetta-sweep: unknown option '--s'"},
    {"MissingValue", {"--Rsh"}, 64, "lumetta-sweep: option '--Rsh' needs a value"},
    {"UnknownFormat", {"--format", "xml"}, 64, "lumetta-sweep: unknown format 'xml' (text, csv or json)"},
    {"FlagWithValue", {"--points=yes"}, 64, "lumetta-sweep: option '--points' takes no value"},
    {"Positional", {"0.5"}, 64, "lumetta-sweep: unexpected argument '0.5'"},
    {"SingleDash", {"-S", "0.5"}, 64, "lumetta-sweep: unexpected argument '-S'"},
    // The whole line is read before any text is converted.
    {"UsageBeforeConversion", {"--S", "abc", "--bogus"}, 64, "lumetta-sweep: unknown option '--bogus'"},
};

class CliError : public ::testing::TestWithParam<TErrorCase> {};

// Stdout has to stay empty for status 3 too, so no part of the result may be written before the
// computation has succeeded.
TEST_P(CliError, GoesToStderrAloneWithItsStatus)
{
    const TErrorCase& c = GetParam();
    const clitest::TRun run = Invoke(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    // The message exactly, then a newline; usage errors add the usage line.
    const std::string expected = std::string(c.firstLine) + "\n" + (c.status == 64 ? kUsageLine : "");
    EXPECT_EQ(run.err, expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CliError, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls RunCli directly because it needs an output stream of its own. The arguments are valid, so
// the failure to write alone decides the status, and the usage line is not added.
TEST(CliOutputError, IsReportedWithStatus74)
{
    std::ostream closed(nullptr); // every write fails, as on a full disk
    std::ostringstream err;
    const std::vector<std::string_view> args{"--format", "csv"};
    EXPECT_EQ(RunCli(args, closed, err), 74);
    EXPECT_EQ(err.str(), "lumetta-sweep: cannot write the output\n");
}

// Looks only for key phrases of the study documentation, so its wording may change around them;
// the help's status is checked in the CliHelp test.
TEST(StudyHelp, DocumentsRangesOrderJobsAndTheStudyStatus)
{
    const clitest::TRun run = Invoke({"--help"});
    for (const char* words :
         {"--Rs=0,5,10,20", "--Rs=0:50:11", "--Rsh=1e2:1e6:9log", "--jobs=N", "exit 5", "10000000 of them",
          "T, the last varying fastest", "RFC 4180", "progress bar", "cell,V [V],I [A]"}) {
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    }
}

} // namespace
