// lumetta-fit as a whole, through RunFit: its outputs, its errors with their
// exact messages and exit statuses, and nothing on standard output on failure.
#include <gtest/gtest.h>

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

struct TRun {
    int status;
    std::string out;
    std::string err;
};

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
    TSweepRecord record;
    RunSweep(kDefaultCell, record);
    std::string text = "Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm]\n"
                       "0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000\n\nV [V],I [A]\n";
    for (const TSweepRecord::TPoint& p : record.Points()) {
        text += RoundTripNumber(p.V) + ',' + RoundTripNumber(sourceSign ? -p.I : p.I) + '\n';
    }
    return text;
}

const char* const kUsageLine =
    "usage: lumetta-fit [--S=AREA] [--T=TEMPERATURE] [--cells=N] [--sign=load|source] [--format=text|csv|json] FILE\n";

TEST(RunFit, TextGivesTheWindowsFieldsTheResidualsAndTheCheck)
{
    const TRun run = Invoke({"-"}, DefaultSweepCsv());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("S    = 0.5 [cm^2]\nJo   = 9.99992380")) << run.out;
    EXPECT_NE(run.out.find("\nT    = 300 [K]\n\npoints       = 99\nRMS residual = "), std::string::npos) << run.out;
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
    for (const char* key :
         {"\"Jo\": {\"value\": 9.99992380", "\"Jph\": {\"value\": 0.01000008", "\"Rs\": {\"value\": 10.00000",
          "\"Rsh\": {\"value\": 5000", "\"n\": {\"value\": 0.99999"}) {
        EXPECT_NE(run.out.find(key), std::string::npos) << key << '\n' << run.out;
    }
    EXPECT_NE(
        run.out.find("\"check\": {\"data\": {\"Voc\": \"0.654905\", \"Isc\": \"0.004999\", \"Pmax\": \"0.002512\", "
                     "\"FF\": \"0.767347\"}, \"fit\": {\"Voc\": \"0.654962\""),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("determined"), std::string::npos);
}

TEST(RunFit, CsvLeadsWithTheParameterTable)
{
    const TRun run = Invoke({"--format", "csv", "-"}, DefaultSweepCsv());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("parameter,unit,value,stderr,ci95 low,ci95 high,determined\nS,cm^2,0.5,,,,\n"
                                    "Jo,A/cm^2,9.99992380"))
        << run.out;
    EXPECT_NE(run.out.find("\nT,K,300,,,,\n\npoints,rms residual [A],max residual [A],repeated voltages\n99,"),
              std::string::npos);
    EXPECT_TRUE(run.out.ends_with("\nfigure,unit,data,fit,data note,fit note\nVoc,V,0.654905,0.654962,,\n"
                                  "Isc,A,0.004999,0.004999,,\nPmax,W,0.002512,0.002512,,\nFF,,0.767347,0.767281,,\n"))
        << run.out;
}

struct TErrorCase {
    const char* name;
    std::vector<std::string_view> args;
    std::string input;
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
     std::string("lumetta-fit: unknown sign 'up' (load or source)\n") + kUsageLine},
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
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Invocations, RunFitFails, testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunFit, SourceSignReadsCurrentsOutOfTheCell)
{
    const std::string flipped = DefaultSweepCsv(true);
    EXPECT_EQ(Invoke({"--sign=source", "-"}, flipped).out, Invoke({"-"}, DefaultSweepCsv()).out);
    const TRun load = Invoke({"-"}, flipped);
    EXPECT_EQ(load.status, 2);
    EXPECT_EQ(load.err, "lumetta-fit: the current falls as the voltage rises: currents counted positive out of the "
                        "cell need --sign source\n");
}

// A stream that refuses every byte, as a full disk or a closed pipe does.
class TRefusingBuffer : public std::streambuf {
protected:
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
    EXPECT_TRUE(err.str().ends_with("lumetta-fit: cannot write the output\n")) << err.str();
}

TEST(RunFit, SaysWhenTheFitDidNotConvergeWithStatus5)
{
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
        std::ofstream file(path, std::ios::binary);
        file << DefaultSweepCsv();
    }
    const std::string name = path.string();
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
    for (const TSweepRecord::TPoint& p : record.Points())
        text += RoundTripNumber(36 * p.V) + ',' + RoundTripNumber(p.I) + '\n';
    const TRun run = Invoke({"--cells=36", "-"}, text);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nRs   = 10.0000"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nmodule of 36 cells in series (the values above are one cell's):\nRs   = 360.000"),
              std::string::npos)
        << run.out;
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
    const TRun version = Invoke({"--version", "--bogus"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("lumetta-fit 1.")) << version.out;
}

} // namespace
