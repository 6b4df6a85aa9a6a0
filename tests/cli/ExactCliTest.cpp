// lumetta-sweep --exact: the exact model's figures and points as the program
// writes them, read back to the library's doubles bit for bit in every
// format; modules; the points' voltages; the model's range and the options
// it needs; studies of the exact model.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cell/Sweep.h"
#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "study/ParameterAxis.h"
#include "tests/cli/CliRun.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Bits;
using clitest::Invoke;
using clitest::Lines;
using clitest::PointsAfter;
using clitest::TPointBits;

constexpr std::array<const char*, 7> kNames = {"Voc", "Isc", "Vmp", "Imp", "Pmax", "FF", "u"};

using TFigures = std::map<std::string, std::optional<double>>;

// The key points as the program should write them, in its order.
TFigures FiguresOf(const TKeyPoints& k)
{
    return {{"Voc", k.Voc}, {"Isc", k.Isc}, {"Vmp", k.Vmp}, {"Imp", k.Imp}, {"Pmax", k.Pmax}, {"FF", k.FF}, {"u", k.u}};
}

std::optional<double> Number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Every figure's value read back from the text format: "Voc  = 0.65… [V]",
// "FF   = -" for one that is absent. A figure line that does not read is a
// failure, as is a missing one.
TFigures TextFigures(const std::string& out)
{
    TFigures figures;
    static const std::regex line(R"(^(\w+) *= (\S+)( \[[^\]]*\])?$)");
    const std::vector<std::string> lines = Lines(out);
    for (std::size_t i = 0; i < kNames.size() && i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, line) || match[1] != kNames[i]) {
            ADD_FAILURE() << "line " << i + 1 << ": " << lines[i];
            continue;
        }
        figures[kNames[i]] = match[2] == "-" ? std::nullopt : Number(match[2].str());
        if (match[2] != "-" && !figures[kNames[i]]) ADD_FAILURE() << lines[i];
    }
    return figures;
}

// From the csv's first two lines, which must be the documented header and
// seven fields, empty for an absent figure.
TFigures CsvFigures(const std::string& out)
{
    const std::vector<std::string> lines = Lines(out);
    TFigures figures;
    if (lines.size() < 2) return figures;
    EXPECT_EQ(lines[0], "Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%]");
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = lines[1].find(',', start);
        fields.push_back(lines[1].substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    EXPECT_EQ(fields.size(), kNames.size()) << lines[1];
    for (std::size_t i = 0; i < kNames.size() && i < fields.size(); ++i) {
        figures[kNames[i]] = fields[i].empty() ? std::nullopt : Number(fields[i]);
        if (!fields[i].empty() && !figures[kNames[i]]) ADD_FAILURE() << fields[i];
    }
    return figures;
}

// From the json's "figures" object, whose members are numbers; an absent
// figure has no member.
TFigures JsonFigures(const std::string& out)
{
    TFigures figures;
    for (const char* name : kNames) figures[name] = std::nullopt;
    const std::size_t start = out.find("\"figures\": {");
    const std::size_t end = out.find('}', start);
    if (start == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << out;
        return figures;
    }
    const std::string members = out.substr(start + 12, end - start - 12);
    static const std::regex member(R"re("(\w+)": ([^,]+)(, |$))re");
    for (std::sregex_iterator it(members.begin(), members.end(), member), last; it != last; ++it) {
        const std::optional<double> value = Number((*it)[2].str());
        if (!value) ADD_FAILURE() << (*it)[0];
        figures[(*it)[1]] = value;
    }
    return figures;
}

// Compares bit for bit, so that a rounded or truncated text fails.
void ExpectSameFigures(const TFigures& got, const TFigures& want)
{
    for (const char* name : kNames) {
        std::optional<double> g;
        if (const auto found = got.find(name); found != got.end()) g = found->second;
        const std::optional<double> w = want.at(name);
        ASSERT_EQ(g.has_value(), w.has_value()) << name;
        if (g && w) {
            EXPECT_EQ(Bits(*g), Bits(*w)) << name << ": " << *g << " for " << *w;
        }
    }
}

// ---- Figures: one cell or module, each format -----------------------------

struct TFiguresCase {
    const char* name;
    std::vector<std::string_view> args; // besides --exact and --format
    TCellParameters cell;
    int cells;
};

constexpr TCellParameters kDefaults{0.5, 1e-13, 0.01, 10, 50000, 1, 300};
// One cell of a 36-cell module of 100 cm^2 cells, about 3.5 A and 22.6 V.
constexpr TCellParameters kModuleCell{100, 1e-12, 0.035, 0.005, 100, 1, 298.15};

const TFiguresCase kFiguresCases[] = {
    {"Defaults", {}, kDefaults, 1},
    {"NoSeriesResistance", {"--Rs=0"}, {0.5, 1e-13, 0.01, 0, 50000, 1, 300}, 1},
    // Far above the window's 0.01 A: its Run leaves Voc and FF blank here.
    {"BrightLargeCell", {"--S=100", "--Jph=0.035"}, {100, 1e-13, 0.035, 10, 50000, 1, 300}, 1},
    {"Module36",
     {"--S=100", "--Jo=1e-12", "--Jph=0.035", "--Rs=0.005", "--Rsh=100", "--T=298.15", "--cells=36"},
     kModuleCell,
     36},
    {"ModuleOfMostCells", {"--cells", "10000"}, kDefaults, 10000},
    // n beyond the window's 1 to 2: the exact model computes it.
    {"IdealityThree", {"--n=3"}, {0.5, 1e-13, 0.01, 10, 50000, 3, 300}, 1},
    // Dark and reverse-lit cells have no generating quadrant: no figure at all.
    {"Dark", {"--Jph=0"}, {0.5, 1e-13, 0, 10, 50000, 1, 300}, 1},
    {"NegativePhotocurrent", {"--Jph=-0.01"}, {0.5, 1e-13, -0.01, 10, 50000, 1, 300}, 1},
    // No diode current: the curve is the shunt's straight line, with every
    // figure of a source behind a resistor.
    {"NoDiode", {"--Jo=0"}, {0.5, 0, 0.01, 10, 50000, 1, 300}, 1},
};

class ExactFigures : public ::testing::TestWithParam<TFiguresCase> {};

TEST_P(ExactFigures, ReadBackToTheModelsKeyPointsInEveryFormat)
{
    const TFiguresCase& c = GetParam();
    const TFigures want = FiguresOf(ExactKeyPoints(c.cell, c.cells));
    for (const std::string_view format : {"text", "csv", "json"}) {
        SCOPED_TRACE(format);
        std::vector<std::string_view> args = c.args;
        args.insert(args.begin(), "--exact");
        const std::string formatOption = "--format=" + std::string(format);
        args.push_back(formatOption);
        const clitest::TRun run = Invoke(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const TFigures got = format == "text"  ? TextFigures(run.out)
                             : format == "csv" ? CsvFigures(run.out)
                                               : JsonFigures(run.out);
        ExpectSameFigures(got, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, ExactFigures, ::testing::ValuesIn(kFiguresCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A module of N cells is, in every figure but u (on the area S·N), the
// single cell whose ideality factor, series and shunt resistances are N
// times a cell's: the same equation with the junction voltage scaled by N.
// So --cells reaches the model as a module, not as a cell with one figure
// scaled.
TEST(ExactModule, HasTheFiguresOfOneCellWithNTimesItsNRsAndRsh)
{
    const clitest::TRun module = Invoke({"--exact", "--format=csv", "--cells=36", "--S=100", "--Jo=1e-12",
                                         "--Jph=0.035", "--Rs=0.005", "--Rsh=100", "--T=298.15"});
    const clitest::TRun scaled = Invoke({"--exact", "--format=csv", "--n=36", "--S=100", "--Jo=1e-12", "--Jph=0.035",
                                         "--Rs=0.18", "--Rsh=3600", "--T=298.15"});
    ASSERT_EQ(module.status, 0) << module.err;
    ASSERT_EQ(scaled.status, 0) << scaled.err;
    const TFigures m = CsvFigures(module.out);
    const TFigures s = CsvFigures(scaled.out);
    for (const char* name : kNames) {
        ASSERT_TRUE(m.at(name) && s.at(name)) << name;
        const double expected = std::string_view(name) == "u" ? *s.at(name) / 36 : *s.at(name);
        EXPECT_NEAR(*m.at(name), expected, 1e-12 * std::fabs(expected)) << name;
    }
    EXPECT_GT(*m.at("Voc"), 20.0);
    EXPECT_LT(*m.at("Voc"), 25.0);
}

// ---- Points ---------------------------------------------------------------

struct TPointsCase {
    const char* name;
    std::vector<std::string_view> args; // besides --exact --points
    const char* voltages;               // the text of --voltages among args, or nullptr for the sweep's
    int cells = 1;
};

const TPointsCase kPointsCases[] = {
    {"SweepVoltagesAsText", {}, nullptr},
    {"SweepVoltagesAsCsv", {"--format=csv"}, nullptr},
    {"ListAsJson", {"--format=json", "--voltages=0.6,-1,0.3"}, "0.6,-1,0.3"},
    {"RangeAsCsv", {"--format=csv", "--voltages=0:0.7:8"}, "0:0.7:8"},
    {"LogarithmicRange", {"--format=csv", "--voltages=1e-3:1:4log"}, "1e-3:1:4log"},
    {"OneVoltage", {"--voltages=0.5"}, "0.5"},
    {"ModuleRange", {"--format=csv", "--cells=36", "--voltages=0:24:3"}, "0:24:3", 36},
};

// The voltages a study's option would take from the same text.
std::vector<double> AxisValues(const char* text)
{
    const TParameterAxis axis = std::get<TParameterAxis>(TParameterAxis::Read(text));
    std::vector<double> values;
    for (std::size_t i = 0; i < axis.Count(); ++i) values.push_back(axis.Value(i));
    return values;
}

class ExactPoints : public ::testing::TestWithParam<TPointsCase> {};

TEST_P(ExactPoints, AreTheModelsCurrentsAtTheVoltagesAskedFor)
{
    const TPointsCase& c = GetParam();
    std::vector<std::string_view> args = c.args;
    args.insert(args.begin(), {"--exact", "--points"});
    const clitest::TRun run = Invoke(args);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<double> V = c.voltages == nullptr ? SweepVoltages() : AxisValues(c.voltages);
    if (c.voltages == nullptr) {
        ASSERT_EQ(V.size(), 180u);
        EXPECT_EQ(Bits(V.front()), Bits(-0.2));
    }
    std::vector<double> I(V.size());
    ExactCurve(kDefaults, c.cells, V, I);
    std::vector<TPointBits> expected;
    for (std::size_t i = 0; i < V.size(); ++i) expected.push_back({Bits(V[i]), Bits(I[i])});

    const bool json = run.out.starts_with("{");
    const bool csv = run.out.starts_with("Voc [V],");
    const char* marker = json ? "\"points\": [" : csv ? "\nV [V],I [A]\n" : "\nV [V]                    I [A]\n";
    EXPECT_EQ(PointsAfter(run.out, marker), expected);
    if (csv) {
        EXPECT_EQ(Lines(run.out).at(3), "V [V],I [A]") << "csv points start on line 5";
    }
}

INSTANTIATE_TEST_SUITE_P(Voltages, ExactPoints, ::testing::ValuesIn(kPointsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without Rs and with a tiny n the current passes the largest double well
// below 1.59 V: those voltages have no point, and the json stays JSON (no
// "inf" among its numbers).
TEST(ExactPoints, AVoltageWhoseCurrentIsBeyondADoubleHasNoPoint)
{
    const TCellParameters cell{0.5, 1e-13, 0.01, 0, 50000, 0.03, 300};
    ASSERT_TRUE(std::isinf(ExactCurrent(cell, 1.59)));
    ASSERT_TRUE(std::isfinite(ExactCurrent(cell, 0.2)));
    const clitest::TRun run = Invoke({"--exact", "--points", "--format=json", "--Rs=0", "--n=0.03"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.find("inf"), std::string::npos);
    const std::vector<TPointBits> points = PointsAfter(run.out, "\"points\": [");
    std::size_t finite = 0;
    for (const double V : SweepVoltages()) finite += std::isfinite(ExactCurrent(cell, V)) ? 1 : 0;
    EXPECT_GT(finite, 0u);
    EXPECT_LT(finite, 180u);
    EXPECT_EQ(points.size(), finite);
}

// ---- The model's range and the options it needs ---------------------------

struct TErrorCase {
    const char* name;
    std::vector<std::string_view> args;
    int status;
    const char* err;
};

const char* const kUsage =
    "usage: lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=TEXT]... [--points] [--format=text|csv|json]\n";

const TErrorCase kErrors[] = {
    // The exact model's range: physics alone, in field order.
    {"AreaZero", {"--exact", "--S=0"}, 2, "lumetta-sweep: S must be greater than 0\n"},
    {"SaturationNegative", {"--exact", "--Jo=-1e-13"}, 2, "lumetta-sweep: Jo must be 0 or greater\n"},
    {"SeriesNegative", {"--exact", "--Rs=-1"}, 2, "lumetta-sweep: Rs must be 0 or greater\n"},
    {"ShuntZero", {"--exact", "--Rsh=0"}, 2, "lumetta-sweep: Rsh must be greater than 0\n"},
    {"IdealityZero", {"--exact", "--n=0"}, 2, "lumetta-sweep: n must be greater than 0\n"},
    {"TemperatureNegative", {"--exact", "--T=-300"}, 2, "lumetta-sweep: T must be greater than 0\n"},
    {"FieldOrderSBeforeN", {"--exact", "--n=0", "--S=0"}, 2, "lumetta-sweep: S must be greater than 0\n"},
    {"DiodeCurrentBeyondDoubles",
     {"--exact", "--S=1e200", "--Jo=1e200"},
     2,
     "lumetta-sweep: S·Jo lies beyond the double range\n"},
    {"PhotocurrentBeyondDoubles",
     {"--exact", "--S=1e200", "--Jo=0", "--Jph=-1e200"},
     2,
     "lumetta-sweep: S·Jph lies beyond the double range\n"},
    {"ThermalVoltageUnderflows",
     {"--exact", "--n=1e-200", "--T=1e-200"},
     2,
     "lumetta-sweep: n·k·T/q lies beyond the double range\n"},
    {"ShuntConductanceOverflows",
     {"--exact", "--Rsh=1e-320"},
     2,
     "lumetta-sweep: 1 + Rs/Rsh lies beyond the double range\n"},
    // The window's Run keeps its own range.
    {"WindowRunKeepsItsNRule", {"--n=3"}, 2, " n エラー　\n"},
    // Options only the exact model takes, whatever their order.
    {"CellsWithoutExact",
     {"--cells=36"},
     64,
     "lumetta-sweep: option '--cells' needs --exact: the window's Run is of one cell\n"},
    {"CellsOfZero",
     {"--exact", "--cells=0"},
     64,
     "lumetta-sweep: option '--cells' needs a whole number from 1 to 10000, not '0'\n"},
    {"CellsBeyondTheMost",
     {"--exact", "--cells=10001"},
     64,
     "lumetta-sweep: option '--cells' needs a whole number from 1 to 10000, not '10001'\n"},
    {"VoltagesWithoutExact",
     {"--points", "--voltages=0:1:11"},
     64,
     "lumetta-sweep: option '--voltages' needs --exact: the window's Run has voltages of its own\n"},
    {"VoltagesWithoutPoints",
     {"--voltages=0:1:11", "--exact"},
     64,
     "lumetta-sweep: option '--voltages' needs --points: it names the voltages of the points\n"},
    {"VoltagesOfTheWrongShape",
     {"--exact", "--points", "--voltages=0:1"},
     64,
     "lumetta-sweep: range '0:1' is not start:stop:count or start:stop:countlog\n"},
    {"VoltagesBeyondTheMost",
     {"--exact", "--points", "--voltages=0:1:1000001"},
     64,
     "lumetta-sweep: option '--voltages' takes at most 1000000 voltages\n"},
    {"VoltagesBeyondAStudysMost",
     {"--exact", "--points", "--voltages=0:1:20000000"},
     64,
     "lumetta-sweep: option '--voltages' takes at most 1000000 voltages\n"},
    // A voltage that is not a number: the window's message, naming the whole text.
    {"VoltageNotANumber", {"--exact", "--points", "--voltages=0,x"}, 2, "'0,x' は浮動小数点数ではありません\n"},
    // The parameters are read first, in field order, then the voltages.
    {"ParametersBeforeVoltages",
     {"--exact", "--points", "--voltages=x", "--T=y"},
     2,
     "'y' は浮動小数点数ではありません\n"},
};

class ExactError : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ExactError, GoesToStderrAloneWithItsStatus)
{
    const TErrorCase& c = GetParam();
    const clitest::TRun run = Invoke(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string(c.err) + (c.status == 64 ? kUsage : ""));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ExactError, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// The exact cells of the rule's edges run: Jo and Rs of 0, the smallest n and
// T that keep n·k·T/q a double.
TEST(ExactRange, TakesTheEdgesOfItsRules)
{
    for (const std::vector<std::string_view>& args : {std::vector<std::string_view>{"--exact", "--Jo=0"},
                                                      {"--exact", "--Rs=0"},
                                                      {"--exact", "--n=1e-3"},
                                                      {"--exact", "--T=1e-3"},
                                                      {"--exact", "--n=100", "--Rsh=1e300"}}) {
        const clitest::TRun run = Invoke(args);
        EXPECT_EQ(run.status, 0) << args.back() << ": " << run.err;
    }
}

// ---- Help -----------------------------------------------------------------

TEST(ExactHelp, DocumentsTheOptionsTheFiguresAndTheRange)
{
    const clitest::TRun run = Invoke({"--help"});
    for (const char* words : {"--exact", "--cells=N", "--voltages=", "Vmp", "Imp", "1 to\n                 10000",
                              "FROM:TO:COUNT", "S*N", "n outside 1 to 2 is computed", "exit 64"}) {
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    }
}

} // namespace
