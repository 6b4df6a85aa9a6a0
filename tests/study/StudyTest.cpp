// A study is its cells run one by one, and its rows keep their order
// whatever the threads do: lumetta-sweep's studies against single runs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cell/FloatingPointFault.h"
#include "cell/SweepRecord.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LiteralRun.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Bits;
using clitest::Invoke;
using clitest::Lines;
using clitest::TPointBits;

const char* const kCsvHeader = "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error";

// The fields of one csv line as RFC 4180 reads them: a quoted field may hold
// commas, and "" inside it is one quote.
std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += '"', ++i;
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

std::string Joined(const std::vector<std::string>& fields, std::size_t from, std::size_t to)
{
    std::string joined;
    for (std::size_t i = from; i < to; ++i) joined += (i > from ? "," : "") + fields[i];
    return joined;
}

// One study's csv with --points taken apart: a row's fields per cell, and
// each cell's points by its number from 1.
struct TStudyCsv {
    std::vector<std::vector<std::string>> rows;
    std::map<std::size_t, std::vector<TPointBits>> points;
};

TStudyCsv ReadStudyCsv(const std::string& out, std::string_view header = kCsvHeader)
{
    TStudyCsv csv;
    const std::vector<std::string> lines = Lines(out);
    std::size_t i = 1;
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return csv;
    EXPECT_EQ(lines[0], header);
    for (; i < lines.size() && !lines[i].empty(); ++i) csv.rows.push_back(Fields(lines[i]));
    if (i + 1 < lines.size()) {
        EXPECT_EQ(lines[i + 1], "cell,V [V],I [A]");
        for (i += 2; i < lines.size(); ++i) {
            const std::vector<std::string> f = Fields(lines[i]);
            const std::vector<TPointBits> point = clitest::PointsAfter(f[1] + ',' + f[2], "");
            csv.points[std::stoul(f[0])].push_back(point.at(0));
        }
    }
    return csv;
}

// ---- A study is its cells run one by one ---------------------------------

// The options that run the cell of a csv row alone, with its points in csv.
std::vector<std::string> SingleCellOptions(const std::vector<std::string>& row)
{
    return {"--S=" + row[0], "--Jo=" + row[1], "--Jph=" + row[2], "--Rs=" + row[3], "--Rsh=" + row[4],
            "--n=" + row[5], "--T=" + row[6],  "--format=csv",    "--points"};
}

const std::vector<TPointBits>& PointsOfCell(const TStudyCsv& csv, std::size_t cell)
{
    static const std::vector<TPointBits> none;
    return csv.points.count(cell + 1) ? csv.points.at(cell + 1) : none;
}

// Every row of `csv` holds, text for text, what lumetta-sweep prints for its
// cell alone (with `options` besides the cell's): the figures line and the
// points, or the message the cell ends with, which on stderr follows
// `errorPrefix`; a cell refused before it runs (exit 2) has neither figures
// nor points. Returns how many cells ended with an error.
std::size_t ExpectRowsOfSingleRuns(const TStudyCsv& csv, const std::vector<std::string>& options,
                                   std::string_view errorPrefix)
{
    std::size_t failures = 0;
    for (std::size_t cell = 0; cell < csv.rows.size(); ++cell) {
        const std::vector<std::string>& row = csv.rows[cell];
        EXPECT_EQ(row.size(), 15u) << cell;
        if (row.size() != 15u) continue;
        std::vector<std::string> single = SingleCellOptions(row);
        single.insert(single.end(), options.begin(), options.end());
        const clitest::TRun alone = Invoke({single.begin(), single.end()});
        const std::vector<TPointBits>& points = PointsOfCell(csv, cell);
        if (alone.status == 0) {
            EXPECT_EQ(row[14], "") << cell;
            EXPECT_EQ(Joined(row, 7, 14), Lines(alone.out).at(1)) << cell;
            EXPECT_EQ(points, clitest::PointsAfter(alone.out, "V [V],I [A]\n")) << cell;
        } else {
            ++failures;
            EXPECT_EQ(std::string(errorPrefix) + row[14] + "\n", alone.err) << cell;
            if (alone.status == 2) {
                EXPECT_EQ(Joined(row, 7, 14), ",,,,,,") << cell;
                EXPECT_TRUE(points.empty()) << cell;
            }
        }
    }
    return failures;
}

struct TStudyCase {
    const char* name;
    std::vector<std::string_view> args;
    std::size_t cells;
    std::size_t failures;
};

const TStudyCase kStudies[] = {
    // The reference rows among others; Rsh = 0 and n = 2.5 break rules.
    {"RsRshJphN", {"--Rs=0,10,50", "--Rsh=1e9,50000,0", "--Jph=0.01:0.02:2", "--n=1,2.5"}, 36, 24},
    // Jo = 0 with Rs = 3500 faults at 0.93 V after 113 points (invalid
    // operation); T = 1e-310 divides by zero at once.
    {"FaultsAmongValid", {"--Jo=1e-13,0", "--Rs=10,3500", "--Rsh=1e6", "--T=300,1e-310"}, 8, 5},
    // The first cell reaches the sweep's work limit after some figures.
    {"WorkLimitAmongOthers",
     {"--S=1", "--Jo=1e14", "--Jph=1e6", "--Rs=1e-8", "--Rsh=1e10,0", "--n=1", "--T=5.8e11,300"},
     4,
     3},
    {"LogAndLinearRanges", {"--Rsh=1e2:1e6:5log", "--T=250:350:3", "--S=0.5,4"}, 30, 0},
};

class StudyCells : public ::testing::TestWithParam<TStudyCase> {};

// Every row holds, text for text, what lumetta-sweep prints for that cell
// alone: the figures line, or the error message it ends with.
TEST_P(StudyCells, EqualSeparateRunsOfTheSameCells)
{
    const TStudyCase& c = GetParam();
    std::vector<std::string_view> args = c.args;
    args.insert(args.end(), {"--format=csv", "--points", "--jobs=3"});
    const clitest::TRun study = Invoke(args);
    EXPECT_EQ(study.status, c.failures > 0 ? 5 : 0);
    EXPECT_EQ(study.err, c.failures > 0 ? "lumetta-sweep: " + std::to_string(c.failures) + " of " +
                                              std::to_string(c.cells) + " cells ended with an error (see their rows)\n"
                                        : "");
    const TStudyCsv csv = ReadStudyCsv(study.out);
    ASSERT_EQ(csv.rows.size(), c.cells);
    EXPECT_EQ(ExpectRowsOfSingleRuns(csv, {}, ""), c.failures);
}

INSTANTIATE_TEST_SUITE_P(Studies, StudyCells, ::testing::ValuesIn(kStudies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StudyCells, AMidSweepFaultKeepsItsPointsAndFiguresAndTheStudyGoesOn)
{
    const clitest::TRun run =
        Invoke({"--Jo=1e-13,0,1e-13", "--Rs=3500", "--Rsh=1e6", "--format=csv", "--points", "--jobs=2"});
    EXPECT_EQ(run.status, 5);
    const TStudyCsv csv = ReadStudyCsv(run.out);
    ASSERT_EQ(csv.rows.size(), 3u);
    EXPECT_EQ(csv.rows[0][14], "");
    EXPECT_EQ(csv.rows[1][14], "不正な浮動小数点数演算命令");
    EXPECT_EQ(csv.rows[2], csv.rows[0]);
    // The error is quoted as RFC 4180 writes a field; the row holds what the
    // window would show at the fault: Isc and the rest, no FF.
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_TRUE(lines[2].ends_with(",\"不正な浮動小数点数演算命令\"")) << lines[2];
    EXPECT_NE(csv.rows[1][8], "");
    EXPECT_EQ(csv.rows[1][10], "");

    // The points of the literal walk up to its fault.
    TSweepRecord literal;
    EXPECT_THROW(LiteralRun({0.5, 0, 0.01, 3500, 1e6, 1, 300}, literal), EFloatingPointFault);
    std::vector<TPointBits> expected;
    for (const auto& p : literal.Points()) expected.push_back({Bits(p.V), Bits(p.I)});
    EXPECT_EQ(expected.size(), 113u);
    EXPECT_EQ(csv.points.at(2), expected);
    EXPECT_EQ(csv.points.at(1), csv.points.at(3));
}

// ---- Studies of the exact model --------------------------------------------

struct TExactStudyCase {
    const char* name;
    std::vector<std::string_view> args; // besides --exact --format=csv --points
    std::size_t cells;
    std::size_t failures;
};

const TExactStudyCase kExactStudies[] = {
    // n = 0 and Rsh = 0 are out of the model's range; n = 3 and Jph = 0 run.
    {"RangeAndDark", {"--Rs=0,10", "--Rsh=1e9,0", "--n=1,3,0", "--Jph=0.01,0"}, 24, 16},
    {"ModuleAtItsVoltages",
     {"--cells=36", "--S=100", "--Jo=1e-12", "--Jph=0.03:0.04:3", "--Rs=0.005", "--Rsh=10,100", "--T=298.15",
      "--voltages=0:24:25"},
     6,
     0},
};

class ExactStudyCells : public ::testing::TestWithParam<TExactStudyCase> {};

// Every row holds, text for text, what lumetta-sweep --exact prints for that
// cell alone: its figures and points, or its message (without the program's
// name) and no figure.
TEST_P(ExactStudyCells, EqualSeparateRunsOfTheSameCells)
{
    const TExactStudyCase& c = GetParam();
    std::vector<std::string_view> args = c.args;
    args.insert(args.end(), {"--exact", "--format=csv", "--points", "--jobs=3"});
    const clitest::TRun study = Invoke(args);
    EXPECT_EQ(study.status, c.failures > 0 ? 5 : 0) << study.err;
    const TStudyCsv csv =
        ReadStudyCsv(study.out, "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Vmp [V],Imp [A],Pmax [W],FF,u [%],error");
    ASSERT_EQ(csv.rows.size(), c.cells);

    std::vector<std::string> shared{"--exact"};
    for (const std::string_view arg : c.args) {
        if (arg.starts_with("--cells") || arg.starts_with("--voltages")) shared.emplace_back(arg);
    }
    EXPECT_EQ(ExpectRowsOfSingleRuns(csv, shared, "lumetta-sweep: "), c.failures);
}

INSTANTIATE_TEST_SUITE_P(Studies, ExactStudyCells, ::testing::ValuesIn(kExactStudies),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Row order whatever the threads do ------------------------------------

struct TOrderCase {
    const char* name;
    std::vector<std::string_view> args;
};

// Cheap invalid cells between costly ones, so that threads finish out of order.
const TOrderCase kOrders[] = {
    {"Csv", {"--format=csv", "--points"}},
    {"Json", {"--format=json", "--points"}},
    {"Text", {"--points"}},
    {"TextWithoutPoints", {}},
    {"ExactCsv", {"--exact", "--format=csv", "--points", "--voltages=0:1:21"}},
    {"ExactJson", {"--exact", "--format=json", "--points"}},
    {"ExactText", {"--exact", "--points"}},
};

class StudyOrder : public ::testing::TestWithParam<TOrderCase> {};

TEST_P(StudyOrder, IsTheSameWithOneThreadAndWithFour)
{
    std::vector<std::string_view> args = GetParam().args;
    args.insert(args.end(), {"--Rs=0:50:6", "--Rsh=0,1e3,1e9", "--n=1,3,2", "--T=1e-310,300"});
    std::vector<std::string_view> one = args, four = args;
    one.push_back("--jobs=1");
    four.push_back("--jobs=4");
    const clitest::TRun a = Invoke(one);
    const clitest::TRun b = Invoke(four);
    EXPECT_EQ(a.status, 5);
    EXPECT_EQ(b.status, 5);
    EXPECT_EQ(a.err, b.err);
    ASSERT_EQ(a.out, b.out);
    EXPECT_EQ(Invoke(four).out, b.out);
}

INSTANTIATE_TEST_SUITE_P(Formats, StudyOrder, ::testing::ValuesIn(kOrders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
