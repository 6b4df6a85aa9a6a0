// lumetta-fit's datasheet mode as a whole, through RunDatasheet: its
// command line, its exit statuses and messages, one module and a table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/DatasheetCommandLine.h"
#include "cli/RunDatasheet.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

struct TRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command in memory: input plays the part of stdin, which the tables given as
// --datasheets=- are read from. The core count is fixed at 2, so it does not depend on the machine
// running the tests.
TRun Invoke(const std::vector<std::string_view>& args, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    TDatasheetContext context;
    context.cores = 2;
    const int status = RunDatasheet(args, in, out, err, context);
    return {status, out.str(), err.str()};
}

// Complete except for the fifth datum, which each test adds. Passed on its own it is refused, as
// the NoFifthDatum row shows.
const std::vector<std::string_view> kModule = {"--Isc=8.81", "--Voc=38.3", "--Imp=8.06", "--Vmp=30.2", "--cells=60"};

// Works on a copy, so kModule stays the same for all tests. The views point at string literals,
// which outlive the returned vector.
std::vector<std::string_view> Module(std::initializer_list<std::string_view> more)
{
    std::vector<std::string_view> args = kModule;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(RunDatasheet, OneModuleFromItsCoefficientsInEitherUnitGivesOneReport)
{
    const TRun volts = Invoke(Module({"--beta-Voc=-0.13635V/K", "--alpha-Isc=0.006167A/K"}));
    EXPECT_EQ(volts.status, 0) << volts.err;
    EXPECT_TRUE(volts.err.empty()) << volts.err;
    EXPECT_TRUE(volts.out.starts_with("S    = 0.5 [cm^2]\n")) << volts.out;
    EXPECT_NE(volts.out.find("fifth datum  : beta_Voc = -0.1363 V/K (-0.356 %/K), alpha_Isc = 0.006167 A/K"),
              std::string::npos)
        << volts.out;
    // The same coefficients in %/K and in milli-units per °C.
    const TRun percent = Invoke(Module({"--beta-Voc=-0.356%/K", "--alpha-Isc=0.07%/K"}));
    // The degree sign is given as its two UTF-8 bytes. The literal is split before "C" because C
    // is a hex digit and would otherwise be read as part of the \xB0 escape.
    const TRun milli = Invoke(Module({"--beta-Voc=-136.35 mV/\xC2\xB0"
                                      "C",
                                      "--alpha-Isc=6.167mA/K"}));
    EXPECT_EQ(percent.status, 0) << percent.err;
    EXPECT_EQ(milli.status, 0) << milli.err;
    // Cuts 30 characters starting at the newline before "n    = ". The label takes 8 of them, so
    // the 14 compared for the percent run leave 6 for the number. If the line is missing, substr
    // throws and the test fails.
    const auto nLine = [](const std::string& out) { return out.substr(out.find("\nn    = "), 30); };
    EXPECT_EQ(nLine(percent.out).substr(0, 14), nLine(volts.out).substr(0, 14));
    EXPECT_EQ(nLine(milli.out), nLine(volts.out));
    // The module's area shared among its cells is S.
    const TRun area = Invoke(Module({"--n=1.2", "--area=1.668"}));
    // 1.668 m^2 is 16680 cm^2, and shared among 60 cells that makes 278 cm^2. Without --area, S
    // was 0.5 in the first run above.
    EXPECT_TRUE(area.out.starts_with("S    = 278 [cm^2]\n")) << area.out;
}

TEST(RunDatasheet, ARefusalIsOneLineWithStatus2AndNoOutput)
{
    const TRun run = Invoke(Module({"--n=2"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.starts_with("lumetta-fit: n = 2 lies above 1.73")) << run.err;
    // The first newline must also be the last character, which makes the message exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // A number the window would not take, with the window's message.
    const TRun notNumber = Invoke(Module({"--n=1,2"}));
    EXPECT_EQ(notNumber.status, 2);
    EXPECT_TRUE(notNumber.out.empty());
    EXPECT_NE(notNumber.err.find("1,2"), std::string::npos) << notNumber.err;
}

// The reason is the text between "lumetta-fit: " and the line break before the usage.
struct TUsageRow {
    const char* name;
    std::vector<std::string_view> args;
    const char* reason;
};

class RunDatasheetUsage : public testing::TestWithParam<TUsageRow> {};

// Only the start of the usage is compared, so its later part can grow without touching these rows.
TEST_P(RunDatasheetUsage, IsRefusedWithStatus64AndItsReason)
{
    const TRun run = Invoke(GetParam().args);
    EXPECT_EQ(run.status, 64);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.starts_with(std::string("lumetta-fit: ") + GetParam().reason + "\nusage: lumetta-fit --Isc=A"))
        << run.err;
}

// Rows build on Module where a complete module is wanted; NoVmp spells out its arguments because
// Module would supply --Vmp. For a bad unit the message repeats the typed number with %/K as a
// usable example: 0.05V/K leads to --alpha-Isc=0.05%/K. V/K is accepted for beta but not for
// alpha, which is a current.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RunDatasheetUsage,
    testing::Values(
        TUsageRow{"CoefficientWithoutUnit", Module({"--beta-Voc=-0.34", "--alpha-Isc=0.05%/K"}),
                  "option '--beta-Voc' needs its unit: V/K, mV/K or %/K (as --beta-Voc=-0.34%/K), not '-0.34'"},
        TUsageRow{"AlphaInVolts", Module({"--beta-Voc=-0.34%/K", "--alpha-Isc=0.05V/K"}),
                  "option '--alpha-Isc' needs its unit: A/K, mA/K or %/K (as --alpha-Isc=0.05%/K), not '0.05V/K'"},
        TUsageRow{"BetaAlone", Module({"--beta-Voc=-0.34%/K"}), "--beta-Voc needs --alpha-Isc beside it"},
        TUsageRow{"NoFifthDatum", Module({}), "no fifth datum: give --beta-Voc with --alpha-Isc, or --n, or --Rsh"},
        TUsageRow{"TwoData", Module({"--n=1.1", "--Rsh=300"}),
                  "more than one fifth datum: give only one of --beta-Voc with --alpha-Isc, --n and --Rsh"},
        TUsageRow{"NoVmp",
                  {"--Isc=8.81", "--Voc=38.3", "--Imp=8.06", "--n=1"},
                  "no --Vmp: a datasheet needs --Isc, --Voc, --Imp and --Vmp"},
        TUsageRow{"AFile", Module({"--n=1", "curve.csv"}),
                  "the datasheet mode reads no FILE ('curve.csv'); --datasheets=FILE reads a table of them"},
        TUsageRow{"Sign", Module({"--n=1", "--sign=source"}), "--sign applies to a measured curve, not to a datasheet"},
        TUsageRow{"JobsForOneModule", Module({"--n=1", "--jobs=2"}), "--jobs applies to --datasheets only"},
        TUsageRow{"BandGapWithoutBeta", Module({"--n=1", "--Eg=1.5"}), "--Eg and --dEg-dT apply to --beta-Voc only"},
        TUsageRow{"TableWithModuleValues",
                  {"--datasheets=-", "--Isc=8"},
                  "--datasheets takes each module's values from its rows: give no --Isc, --Voc, --Imp, --Vmp, "
                  "--cells, --beta-Voc, --alpha-Isc, --n or --Rsh with it"}),
    [](const auto& info) { return std::string(info.param.name); });

// Row b is refused for n = 2, the value also refused for the single module, yet rows a and c are
// still solved and written. Status 5 with a count on stderr reports this partial success.
TEST(RunDatasheet, ATableStreamsEveryRowAndSaysHowManyWereRefused)
{
    const TRun run = Invoke({"--datasheets=-", "--format=csv", "--T=300"}, "name,Isc,Voc,Imp,Vmp,cells,n,Rsh\n"
                                                                           "a,8.81,38.3,8.06,30.2,60,1.2,\n"
                                                                           "b,8.81,38.3,8.06,30.2,60,2,\n"
                                                                           "c,8.81,38.3,8.06,30.2,60,,300\n");
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err, "lumetta-fit: 1 of 3 rows refused (see their error column)\n");
    EXPECT_TRUE(run.out.starts_with("line,name,cells,S,Jo,Jph,Rs,Rsh,n,T,module Rs,module Rsh,datum,n max,worst "
                                    "error,error\n2,\"a\",60,0.5,"))
        << run.out;
    EXPECT_NE(run.out.find(",1.2,300,"), std::string::npos) << run.out;
    // A refused row keeps its place and its columns: the nine from S to module Rsh are empty,
    // while the datum column still says n.
    EXPECT_NE(run.out.find("\n3,\"b\",60,,,,,,,,,,n,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n4,\"c\",60,0.5,"), std::string::npos) << run.out;
    // A table that cannot be read at all: status 2, one line.
    const TRun unreadable = Invoke({"--datasheets=-"}, "Isc,Voc\n1,2\n");
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.err,
              "lumetta-fit: line 1: the header has no column 'Imp', which every row needs (Isc, Voc, Imp, Vmp and "
              "cells)\n");
    EXPECT_TRUE(unreadable.out.empty());
}

// --help succeeds although the module has no fifth datum, so it takes effect before the check for
// complete data.
TEST(RunDatasheet, HelpNamesBothModesAndTheModeIsKnownByItsOptions)
{
    const TRun help = Invoke(Module({"--help"}));
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: lumetta-fit [--S=AREA]")) << help.out.substr(0, 200);
    EXPECT_NE(help.out.find("\n       lumetta-fit --datasheets=FILE"), std::string::npos);
    EXPECT_NE(help.out.find("\nDatasheet mode: "), std::string::npos);
    // One datasheet option is enough to select the mode, whether its value follows "=" or is a
    // separate argument, and even if the command would later be refused as incomplete.
    for (const std::vector<std::string_view>& args : std::vector<std::vector<std::string_view>>{
             {"--Isc=1"}, {"--S=1", "--beta-Voc", "-1%/K"}, {"--datasheets", "x.csv"}, {"--n=1"}}) {
        EXPECT_TRUE(IsDatasheetInvocation(args)) << args[0];
    }
    // --S and --cells don't select the datasheet mode. After "--" the same --n=1 that selected it
    // above no longer counts as an option.
    for (const std::vector<std::string_view>& args :
         std::vector<std::vector<std::string_view>>{{"curve.csv"}, {"--S=1", "--cells=36", "-"}, {"--", "--n=1"}}) {
        EXPECT_FALSE(IsDatasheetInvocation(args)) << args[0];
    }
}

} // namespace
