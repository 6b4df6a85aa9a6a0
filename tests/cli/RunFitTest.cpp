// lumetta-fit as a whole, through RunFit: its outputs, its errors with their
// exact messages and exit statuses, and nothing on standard output on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cli/RunFit.h"
#include "numbertext/ReportNumber.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

// Runs the whole fit program in memory and compares its exit status and both output streams with
// expected text. Most tests go through Invoke, which hands argument lists and a string standing
// for standard input to RunFit and returns what came out as a TRun. The input is mostly the sweep
// of kDefaultCell, written as a table by DefaultSweepCsv or SweepTable, so the fit has to give
// back the cell that made the points. Refusals and sign rules are tables of cases, each run by one
// parameterized test. The expected digits belong to that cell and its sweep: changing either moves
// many of them at once.
struct TRun {
    int status;
    std::string out;
    std::string err;
};

// Builds fresh streams on each call, so no test sees another's input or output. The arguments are
// views: the strings behind them must outlive the call, as literals and named locals do.
TRun Invoke(const std::vector<std::string_view>& args, const std::string& input = "", const TFitLimits& limits = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunFit(args, in, out, err, limits);
    return {status, out.str(), err.str()};
}

// The default cell's sweep as `lumetta-sweep --points --format csv` prints
// it, figure lines first; with `sourceSign` its currents are negated.
std::string DefaultSweepCsv(bool sourceSign = false)
{
    // The sweep is solved anew on each call, so the points follow kDefaultCell, while the figure
    // lines below are fixed text.
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    // The reader has to get past this first table and the blank line to reach the points. Its Voc
    // of 0.66 and FF of 0.761417 differ from the 0.654905 and 0.767347 that the reports' check
    // expects for the data, so those cannot be copied from here.
    std::string text = "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
                       "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n\nV [V],I [A]\n";
    for (const TSweepRecord::TPoint& p : record.Points()) {
        // Negation is exact in floating point, so a source file negated back by the sign rule
        // holds the load file's very values. RunFitSign relies on this when it compares whole
        // reports.
        text += RoundTripNumber(p.V) + ',' + RoundTripNumber(sourceSign ? -p.I : p.I) + '\n';
    }
    return text;
}

// Ends with its line break because the error cases compare standard error as a whole. It is a
// plain pointer, so those cases wrap their message in std::string before adding it. The help text
// must start with the same line.
const char* const kUsageLine =
    "usage: lumetta-fit [--S=AREA] [--T=TEMPERATURE] [--cells=N] [--sign=auto|load|source] [--format=text|csv|json] "
    "FILE\n";

TEST(RunFit, TextGivesTheWindowsFieldsTheResidualsAndTheCheck)
{
    // No --S or --T is given, so the 0.5 cm^2 and 300 K expected below are the program's defaults.
    const TRun run = Invoke({"-"}, DefaultSweepCsv());
    EXPECT_EQ(run.status, 0);
    // The expected Jo stops after its leading digits, which leaves the last ones free to vary.
    EXPECT_TRUE(run.out.starts_with("S    = 0.5 [cm^2]\nJo   = 9.99992380")) << run.out;
    EXPECT_NE(run.out.find("\nT    = 300 [K]\n\npoints       = 99\nRMS residual = "), std::string::npos) << run.out;
    // The two columns need not agree to the last digit: Voc differs by 0.000057 V between the data
    // and the fitted curve.
    EXPECT_TRUE(run.out.ends_with("       data        fit\n"
                                  "Voc  = 0.654905    0.654962 [V]\n"
                                  "Isc  = 0.004999    0.004999 [A]\n"
                                  "Pmax = 0.002512    0.002512 [W]\n"
                                  "FF   = 0.767347    0.767281\n"))
        << run.out;
    // n comes out within a few 1e-7 below 1: the window would refuse it,
    // and a warning says so.
    EXPECT_TRUE(run.err.starts_with("lumetta-fit: warning: n = 0.99999")) << run.err;
}

TEST(RunFit, JsonHoldsEachParameterWithValueStderrAndInterval)
{
    const TRun run = Invoke({"--format=json", "-"}, DefaultSweepCsv());
    EXPECT_EQ(run.status, 0);
    // Each text is the start of a value and leaves its later digits free: an n of 0.9999997 still
    // matches 0.99999.
    for (const char* key :
         {"\"Jo\": {\"value\": 9.99992380", "\"Jph\": {\"value\": 0.01000008", "\"Rs\": {\"value\": 10.00000",
          "\"Rsh\": {\"value\": 5000", "\"n\": {\"value\": 0.99999"}) {
        EXPECT_NE(run.out.find(key), std::string::npos) << key << '\n' << run.out;
    }
    // The figures are JSON strings, not numbers, with the same digits as the text report's check.
    EXPECT_NE(
        run.out.find("\"check\": {\"data\": {\"Voc\": \"0.654905\", \"Isc\": \"0.004999\", \"Pmax\": \"0.002512\", "
                     "\"FF\": \"0.767347\"}, \"fit\": {\"Voc\": \"0.654962\""),
        std::string::npos)
        << run.out;
    // The word must appear nowhere in this report, though the CSV report of the same curve has a
    // column of that name.
    EXPECT_EQ(run.out.find("determined"), std::string::npos);
}

TEST(RunFit, CsvLeadsWithTheParameterTable)
{
    // Gives the option and its value as two arguments, where the JSON test joins them with "=":
    // both spellings must work.
    const TRun run = Invoke({"--format", "csv", "-"}, DefaultSweepCsv());
    EXPECT_EQ(run.status, 0);
    // S is given, not fitted, so its error, interval and last column stay empty. The commas
    // remain, so the row keeps the header's seven fields.
    EXPECT_TRUE(run.out.starts_with("parameter,unit,value,stderr,ci95 low,ci95 high,determined\nS,cm^2,0.5,,,,\n"
                                    "Jo,A/cm^2,9.99992380"))
        << run.out;
    EXPECT_NE(run.out.find("\nT,K,300,,,,\n\npoints,rms residual [A],max residual [A],repeated voltages,sign rule,"
                           "currents negated,density unit\n99,"),
              std::string::npos);
    // FF has no unit and leaves that field empty, and the empty notes at the end keep each row at
    // the header's six fields.
    EXPECT_TRUE(run.out.ends_with("\nfigure,unit,data,fit,data note,fit note\nVoc,V,0.654905,0.654962,,\n"
                                  "Isc,A,0.004999,0.004999,,\nPmax,W,0.002512,0.002512,,\nFF,,0.767347,0.767281,,\n"))
        << run.out;
}

struct TErrorCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    std::vector<std::string_view> args;
    // A std::string because the Utf16 and Binary rows contain zero bytes. Those rows pass an
    // explicit length (10 and 100), since a string built from a bare literal would end at the
    // first zero.
    std::string input;
    // 64 in the rows whose message is followed by the usage line, 2 in the others. An option's
    // value can lead to either: --cells=0 gives 64, --S=abc gives 2.
    int status;
    std::string err;
};

const TErrorCase kErrors[] = {
    {"NoFile", {}, "", 64, std::string("lumetta-fit: no FILE given (\"-\" reads standard input)\n") + kUsageLine},
    {"TwoFiles",
     {"a.csv", "b.csv"},
     "",
     64,
     std::string("lumetta-fit: more than one FILE: 'a.csv' and 'b.csv'\n") + kUsageLine},
    {"UnknownOption", {"--Rs=3", "-"}, "", 64, std::string("lumetta-fit: unknown option '--Rs'\n") + kUsageLine},
    {"UnknownSign",
     {"--sign=up", "-"},
     "",
     64,
     std::string("lumetta-fit: unknown sign 'up' (auto, load or source)\n") + kUsageLine},
    {"UnknownFormat",
     {"--format", "xml", "-"},
     "",
     64,
     std::string("lumetta-fit: unknown format 'xml' (text, csv or json)\n") + kUsageLine},
    {"MissingValue", {"-", "--T"}, "", 64, std::string("lumetta-fit: option '--T' needs a value\n") + kUsageLine},
    {"NoCells",
     {"--cells=0", "-"},
     "",
     64,
     std::string("lumetta-fit: option '--cells' needs a whole number from 1 to 10000, not '0'\n") + kUsageLine},
    {"HalfACell",
     {"--cells", "1.5", "-"},
     "",
     64,
     std::string("lumetta-fit: option '--cells' needs a whole number from 1 to 10000, not '1.5'\n") + kUsageLine},
    {"AreaNotANumber", {"--S=abc", "-"}, "", 2, "'abc' は浮動小数点数ではありません\n"},
    {"ZeroTemperature", {"--T", "0", "--S", "-1", "-"}, "", 2, " T エラー　\n"},
    {"MissingFile",
     {"/nonexistent/curve.csv"},
     "",
     2,
     "lumetta-fit: cannot open '/nonexistent/curve.csv': No such file or directory\n"},
    {"Directory", {"/"}, "", 2, "lumetta-fit: cannot read '/': Is a directory\n"},
    {"NotANumber", {"-"}, "V,I\n0,-0.005\n0.1,-0.005x\n", 2, "lumetta-fit: line 3: '-0.005x' is not a number\n"},
    {"UnknownCurrentUnit",
     {"-"},
     "V [V],I [Amps rms]\n0,-0.005\n",
     2,
     "lumetta-fit: line 1: the current's unit 'Amps rms' is not known: write A, mA, uA, nA, pA or kA, or one of them "
     "per cm^2 or m^2\n"},
    {"CommasEverywhere",
     {"-"},
     "U;I\n0;-0,005\n0,1,-0,005\n",
     2,
     "lumetta-fit: line 3: '0,1,-0,005': its commas may be decimal marks or separate columns: separate the columns "
     "with "
     "';' or a tab\n"},
    {"TwoDecimalMarks",
     {"-"},
     "0\t-0.005\n0,1\t-0.005\n",
     2,
     "lumetta-fit: line 2: '0,1' has another decimal mark than the numbers before it: a file writes all its decimals "
     "alike\n"},
    {"FivePoints",
     {"-"},
     "0,-5\n0.1,-5\n0.2,-4\n0.3,-2\n0.4,1\n",
     2,
     "lumetta-fit: 5 points: the fit of five parameters needs at least 6\n"},
    {"EmptyInput", {"-"}, "", 2, "lumetta-fit: 0 points: the fit of five parameters needs at least 6\n"},
    {"Utf16",
     {"-"},
     std::string("\xFF\xFEV\0,\0I\0\n\0", 10),
     2,
     "lumetta-fit: the input is UTF-16 text (little-endian): save it as UTF-8 or ASCII\n"},
    {"Binary",
     {"-"},
     std::string(100, '\0'),
     2,
     "lumetta-fit: line 1: the byte 0x00 is not text: the input must be a table of numbers\n"},
};

class RunFitFails : public testing::TestWithParam<TErrorCase> {};

TEST_P(RunFitFails, WithItsMessageAndStatusAndNoOutput)
{
    const TRun run = Invoke(GetParam().args, GetParam().input);
    EXPECT_EQ(run.status, GetParam().status);
    // Compares the whole stream, so an extra warning beside the expected message fails the case
    // too.
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Invocations, RunFitFails, testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// `text` without its line that starts with `start`, or as it is.
std::string WithoutLine(std::string text, std::string_view start)
{
    // The line break put before `start` ties the match to the beginning of a line. The text's
    // first line has none before it and is therefore never removed.
    const std::size_t at = text.find("\n" + std::string(start));
    // Erases from the line's first character through its own line break. In "a\nbc\nd" with start
    // "b", `at` is 1 and the next break is at 4, so 3 characters go from position 2 and "a\nd"
    // remains. A last line without a break is erased to the end of the text.
    if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
    return text;
}

struct TSignCase {
    const char* name;
    std::vector<std::string_view> args;
    bool sourceFile; // the sweep's currents negated, as a rig writes them
    int status;
    // Holds its line break, since it is inserted into the expected report as it stands. It is
    // empty both when nothing was negated and when the run is refused.
    const char* signLine; // the report's, "" for none
};

// AutoNegatesASourceFile and AutoNamed expect the same line, which fixes auto as the default rule.
// The two refused rows reach a falling current from opposite sides: load leaves a source file as
// it is, and source negates a load file that was already right.
const TSignCase kSigns[] = {
    {"AutoKeepsALoadFile", {"-"}, false, 0, ""},
    {"AutoNegatesASourceFile",
     {"-"},
     true,
     0,
     "sign         = negated: the current falls as the voltage rises, so it counts out of the cell (--sign=auto)\n"},
    {"AutoNamed",
     {"--sign=auto", "-"},
     true,
     0,
     "sign         = negated: the current falls as the voltage rises, so "
     "it counts out of the cell (--sign=auto)\n"},
    {"SourceNegates",
     {"--sign=source", "-"},
     true,
     0,
     "sign         = negated: counted out of the cell (--sign=source)\n"},
    {"LoadKeepsAFallingCurve", {"--sign", "load", "-"}, true, 2, ""},
    {"SourceNegatesARisingCurve", {"--sign=source", "-"}, false, 2, ""},
};

class RunFitSign : public testing::TestWithParam<TSignCase> {};

// Whatever the rule, a curve taken in the load convention fits as the
// sweep's own points do, and the report says when its currents were negated;
// a rule that leaves the current falling is refused with the fit's message.
TEST_P(RunFitSign, TakesTheCurrentsByTheRule)
{
    const TSignCase& row = GetParam();
    const TRun run = Invoke(row.args, DefaultSweepCsv(row.sourceFile));
    EXPECT_EQ(run.status, row.status) << run.err;
    // A refused run has no report to compare, so the case ends here with its message.
    if (row.status != 0) {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "lumetta-fit: the current falls as the voltage rises: currents counted positive out of "
                           "the cell need --sign source\n");
        return;
    }
    // The load file under the load rule is the reference: nothing is negated, so its report has no
    // sign line.
    const std::string plain = Invoke({"--sign=load", "-"}, DefaultSweepCsv()).out;
    const std::string points = "points       = 99\n";
    // Inserts the sign line right after the points line and leaves the rest of the reference as it
    // is. An empty sign line gives the reference itself, so the fitted digits must agree to the
    // last one.
    EXPECT_EQ(run.out, plain.substr(0, plain.find(points) + points.size()) + row.signLine +
                           plain.substr(plain.find(points) + points.size()));
}

INSTANTIATE_TEST_SUITE_P(Rules, RunFitSign, testing::ValuesIn(kSigns),
                         [](const auto& info) { return std::string(info.param.name); });

// The sweep's points as another program may write them: `separator`
// between the columns, `mark` for the decimal point, each current divided
// by `divisor` under `header`.
std::string SweepTable(std::string_view header, char separator, char mark, double divisor = 1)
{
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    std::string text = std::string(header) + '\n';
    for (const TSweepRecord::TPoint& p : record.Points()) {
        // With a divisor of 4, a current of 0.02 A is written as 0.005, the density that an area
        // of 4 cm^2 turns back into 0.02 A.
        std::string line = RoundTripNumber(p.V) + separator + RoundTripNumber(p.I / divisor) + '\n';
        // Works on the row alone, so dots in the header stay. It would make columns and decimals
        // indistinguishable if `mark` equalled `separator`; the callers pass a comma as mark only
        // with a semicolon, tab or space between columns.
        if (mark != '.') std::replace(line.begin(), line.end(), '.', mark);
        text += line;
    }
    return text;
}

// A spreadsheet's export in a comma locale, with semicolons or tabs, reads
// to the same points as "." and commas: the same report, bit for bit.
TEST(RunFit, ReadsASpreadsheetsDecimalCommasAsTheWindowDoes)
{
    const std::string plain = Invoke({"--format=csv", "-"}, SweepTable("V [V],I [A]", ',', '.')).out;
    // Stops here if the reference run printed nothing, since comparing the variants with an empty
    // report would prove nothing.
    ASSERT_FALSE(plain.empty());
    // Some headers name units and others only "U" and "I". The equal reports show that columns
    // without a unit are read as volts and amperes.
    for (const std::string& text : {SweepTable("Spannung (V);Strom (A)", ';', ','), SweepTable("U\tI", '\t', ','),
                                    SweepTable("U;I", ';', '.'), SweepTable("U I", ' ', ',')}) {
        SCOPED_TRACE(text.substr(0, 40));
        const TRun run = Invoke({"--format=csv", "-"}, text);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, plain);
    }
}

// A density times --S is the current: the same fit as the current's file,
// and every format says so.
TEST(RunFit, ReadsACurrentDensityTimesTheGivenArea)
{
    for (const char* format : {"--format=text", "--format=csv", "--format=json"}) {
        SCOPED_TRACE(format);
        const TRun currents = Invoke({"--S=4", format, "-"}, SweepTable("V,I [A]", ',', '.'));
        // Dividing by 4 and multiplying by S = 4 are exact in binary floating point, so the fit
        // sees the same currents and the reports can be compared to the last digit.
        const TRun densities = Invoke({"--S=4", format, "-"}, SweepTable("V,J [A/cm^2]", ',', '.', 4));
        // The same in mA/cm^2 from a German spreadsheet, to the rounding of 1/0.004.
        const TRun milli = Invoke({"--S", "4", format, "-"}, SweepTable("V;J (mA/cm²)", ';', ',', 0.004));
        EXPECT_EQ(densities.status, 0) << densities.err;
        const std::string_view name = format;
        if (name == "--format=text") {
            // WithoutLine returns the text unchanged if the line is absent, so the next check is
            // the one that proves the line is there.
            EXPECT_EQ(WithoutLine(densities.out, "density      = "), currents.out);
            EXPECT_NE(densities.out.find("\ndensity      = the file's currents are densities in A/cm^2, times S = 4 "
                                         "cm^2\n"),
                      std::string::npos)
                << densities.out;
        } else if (name == "--format=csv") {
            // The end of the row under "repeated voltages,sign rule,currents negated,density
            // unit": no voltage repeats, and nothing was negated.
            EXPECT_NE(densities.out.find(",0,auto,no,A/cm^2\n"), std::string::npos) << densities.out;
        } else {
            EXPECT_NE(densities.out.find("\"currents\": {\"sign rule\": \"auto\", \"negated\": false, "
                                         "\"density unit\": \"A/cm^2\"}"),
                      std::string::npos)
                << densities.out;
        }
        EXPECT_EQ(milli.status, 0) << milli.err;
        // Only the unit's name is checked: 0.004 has no exact binary form, so the currents may
        // differ in their last digits from those of the other files.
        EXPECT_NE(milli.out.find("mA/cm^2"), std::string::npos);
    }
}

// A stream that refuses every byte, as a full disk or a closed pipe does.
class TRefusingBuffer : public std::streambuf {
protected:
    // Both ways into the buffer must refuse: single characters arrive here, blocks of text through
    // xsputn. Returning end-of-file or a count of 0 is how a stream buffer reports failure, and
    // the stream then enters a failed state that its owner can test.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunFit, SaysWhenTheOutputCannotBeWrittenWithStatus74)
{
    std::istringstream in(DefaultSweepCsv());
    TRefusingBuffer refusing;
    std::ostream out(&refusing);
    std::ostringstream err;
    const std::vector<std::string_view> args = {"-"};
    EXPECT_EQ(RunFit(args, in, out, err), 74);
    // Checks only the end, because the warning about n that this sweep causes may come before the
    // message.
    EXPECT_TRUE(err.str().ends_with("lumetta-fit: cannot write the output\n")) << err.str();
}

TEST(RunFit, SaysWhenTheFitDidNotConvergeWithStatus5)
{
    // The same sweep converges under the default limits, so the limit of 2 alone causes the
    // failure.
    const TRun run = Invoke({"-"}, DefaultSweepCsv(), TFitLimits{2});
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("lumetta-fit: the fit did not converge within its work limit of 2 evaluations of "
                                    "the model per point ("))
        << run.err;
}

// FILE names a file: the same output as the same text on standard input.
TEST(RunFit, ReadsANamedFileAsItReadsStandardInput)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "lumetta-run-fit-test.csv";
    {
        // The inner block closes the file, and so writes out its buffer, before RunFit opens it.
        // Binary mode keeps the line breaks the same bytes as in the string given to standard
        // input below.
        std::ofstream file(path, std::ios::binary);
        file << DefaultSweepCsv();
    }
    const std::string name = path.string();
    // Standard input is empty here, so the points can only come from the named file.
    const TRun fromFile = Invoke({"--format=json", name});
    std::filesystem::remove(path);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, Invoke({"--format=json", "-"}, DefaultSweepCsv()).out);
}

// A module of 36 default cells, fitted with --cells=36: one cell's values,
// the module's Rs and Rsh, and the module's figures in the check.
TEST(RunFit, CellsGivesOneCellsValuesAndTheModules)
{
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    std::string text = "V [V],I [A]\n";
    // Cells in series carry the same current while their voltages add up, so only the voltage is
    // multiplied.
    for (const TSweepRecord::TPoint& p : record.Points())
        text += RoundTripNumber(36 * p.V) + ',' + RoundTripNumber(p.I) + '\n';
    const TRun run = Invoke({"--cells=36", "-"}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    // One cell's Rs of 10 ohm comes first; the module's is 36 times that, 360. The leading line
    // break keeps each match at the start of a line.
    EXPECT_NE(run.out.find("\nRs   = 10.0000"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nmodule of 36 cells in series (the values above are one cell's):\nRs   = 360.000"),
              std::string::npos)
        << run.out;
    // 36 times one cell's Voc: 0.654905 V from the data gives about 23.5766 V.
    EXPECT_NE(run.out.find("Voc  = 23.576594   23.578622 [V]\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("(both columns: the module's, 36 cells in series)\n")) << run.out;
    const TRun json = Invoke({"--cells=36", "--format=json", "-"}, text);
    EXPECT_NE(json.out.find(
                  "\"given\": {\"S\": 0.5, \"T\": 300, \"cells\": 36},\n  \"module\": {\"Rs\": {\"value\": 360.000"),
              std::string::npos)
        << json.out;
}

TEST(RunFit, HelpNamesTheExitStatusesAndVersionTheProgram)
{
    const TRun help = Invoke({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(kUsageLine));
    EXPECT_NE(help.out.find("  5   the fit did not converge: it reached its work limit of 500 evaluations\n"),
              std::string::npos);
    EXPECT_NE(help.out.find("--S=AREA        cell area [cm^2], > 0; default 0.5\n"), std::string::npos);
    EXPECT_NE(help.out.find("--T=TEMPERATURE temperature [K], > 0; default 300\n"), std::string::npos);
    EXPECT_NE(help.out.find("--cells=N       cells in series, for a module's curve, 1 to 10000;\n"), std::string::npos);
    // --version must win over an unknown option, which otherwise ends the run with status 64.
    const TRun version = Invoke({"--version", "--bogus"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("lumetta-fit 1.")) << version.out;
}

} // namespace
