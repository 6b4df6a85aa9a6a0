#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cell/FloatingPointFault.h"
#include "cell/SweepRecord.h"
#include "cell/WorkLimit.h"
#include "cli/RunCli.h"
#include "study/StudyProgress.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LiteralRun.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Bits;
using clitest::Invoke;
using clitest::TPointBits;

const char* const kCsvHeader =
    "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error";

std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != text.npos; start = end + 1) {
        lines.emplace_back(text.substr(start, end - start));
    }
    return lines;
}

// The fields of one csv line as RFC 4180 reads them: a quoted field may hold
// commas, and "" inside it is one quote.
std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"') fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else quoted = false;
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

TStudyCsv ReadStudyCsv(const std::string& out)
{
    TStudyCsv csv;
    const std::vector<std::string> lines = Lines(out);
    std::size_t i = 1;
    EXPECT_FALSE(lines.empty());
    if (lines.empty()) return csv;
    EXPECT_EQ(lines[0], kCsvHeader);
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
     {"--S=1", "--Jo=1e14", "--Jph=1e6", "--Rs=1e-8", "--Rsh=1e10,0", "--n=1", "--T=5.8e11,300"}, 4, 3},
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

    std::size_t failures = 0;
    for (std::size_t cell = 0; cell < c.cells; ++cell) {
        const std::vector<std::string>& row = csv.rows[cell];
        ASSERT_EQ(row.size(), 15u) << cell;
        const std::vector<std::string> single{"--S=" + row[0], "--Jo=" + row[1], "--Jph=" + row[2], "--Rs=" + row[3],
                                              "--Rsh=" + row[4], "--n=" + row[5], "--T=" + row[6], "--format=csv",
                                              "--points"};
        const clitest::TRun alone = Invoke({single.begin(), single.end()});
        const std::vector<TPointBits>& points = csv.points.count(cell + 1) ? csv.points.at(cell + 1) : std::vector<TPointBits>{};
        if (alone.status == 0) {
            EXPECT_EQ(row[14], "") << cell;
            EXPECT_EQ(Joined(row, 7, 14), Lines(alone.out).at(1)) << cell;
            EXPECT_EQ(points, clitest::PointsAfter(alone.out, "V [V],I [A]\n")) << cell;
        } else {
            ++failures;
            EXPECT_EQ(row[14] + "\n", alone.err) << cell;
            if (alone.status == 2) {
                EXPECT_EQ(Joined(row, 7, 14), ",,,,,,") << cell;
                EXPECT_TRUE(points.empty()) << cell;
            }
        }
    }
    EXPECT_EQ(failures, c.failures);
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

// ---- Whole outputs --------------------------------------------------------

struct TOutputCase {
    const char* name;
    std::vector<std::string_view> args;
    int status;
    const char* out;
    // The one cell outside the reference table whose figures "{Voc}" …
    // "{Rsc}" stand for in `out`: those of its literal Run
    // (tests/support/LiteralRun.h). In text, the blanks after a placeholder
    // pad its figure to the column's width.
    std::optional<TCellParameters> literal = std::nullopt;
};

constexpr TCellParameters kNoRsHugeRsh{0.5, 1e-13, 0.01, 0, 1e9, 1, 300};
constexpr TCellParameters kSmallCellLowRsh{0.1, 1e-13, 0.01, 10, 316.22776601683796, 1, 300};

const TOutputCase kOutputs[] = {
    {"CsvRangeOfOne", {"--Rs=10:10:1", "--format=csv"}, 0,
     "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error\n"
     "0.5,1e-13,0.01,10,50000,1,300,0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000,\n"},
    {"CsvSeventeenDigits", {"--S=0.1,0.3", "--Rsh=0", "--format=csv"}, 5,
     "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error\n"
     "0.10000000000000001,1e-13,0.01,10,0,1,300,,,,,,,,\" Rsh エラー　\"\n"
     "0.29999999999999999,1e-13,0.01,10,0,1,300,,,,,,,,\" Rsh エラー　\"\n"},
    {"Json", {"--Rs=0,10", "--Rsh=1e9,0", "--format=json"}, 5,
     "[\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 0.01, \"Rs\": 0, \"Rsh\": 1000000000, \"n\": 1, \"T\": 300, \"figures\": "
     "{\"Voc\": \"{Voc}\", \"Isc\": \"{Isc}\", \"Pmax\": \"{Pmax}\", \"FF\": \"{FF}\", \"u\": \"{u}\", "
     "\"Roc\": \"{Roc}\", \"Rsc\": \"{Rsc}\"}},\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 0.01, \"Rs\": 0, \"Rsh\": 0, \"n\": 1, \"T\": 300, \"figures\": {}, "
     "\"error\": \" Rsh エラー　\"},\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 0.01, \"Rs\": 10, \"Rsh\": 1000000000, \"n\": 1, \"T\": 300, \"figures\": "
     "{\"Voc\": \"0.66\", \"Isc\": \"0.005\", \"Pmax\": \"0.002518\", \"FF\": \"0.762958\", \"u\": \"5.035562\", "
     "\"Roc\": \"15.177962\"}},\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 0.01, \"Rs\": 10, \"Rsh\": 0, \"n\": 1, \"T\": 300, \"figures\": {}, "
     "\"error\": \" Rsh エラー　\"}\n"
     "]\n",
     kNoRsHugeRsh},
    {"JsonPointsOfACellWithoutAny", {"--Jph=1e9", "--n=1,3", "--format=json", "--points"}, 5,
     "[\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 1000000000, \"Rs\": 10, \"Rsh\": 50000, \"n\": 1, \"T\": 300, "
     "\"figures\": {}, \"points\": []},\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 1000000000, \"Rs\": 10, \"Rsh\": 50000, \"n\": 3, \"T\": 300, "
     "\"figures\": {}, \"error\": \" n エラー　\", \"points\": []}\n"
     "]\n"},
    {"TextTable", {"--Rs=0,10", "--Rsh=1e9"}, 0,
     "S             Jo            Jph           Rs            Rsh           n             T             "
     "Voc [V]       Isc [A]       Pmax [W]      FF            u [%]         Roc [Ω]       Rsc [Ω]       error\n"
     "0.5           1e-13         0.01          0             1e+09         1             300           "
     "{Voc}          {Isc}         {Pmax}      {FF}      {u}      {Roc}      {Rsc}\n"
     "0.5           1e-13         0.01          10            1e+09         1             300           "
     "0.66          0.005         0.002518      0.762958      5.035562      15.177962     -\n",
     kNoRsHugeRsh},
    {"TextTableWideValuesAndError", {"--S=0.1", "--Rsh=316.22776601683796,0"}, 5,
     "S             Jo            Jph           Rs            Rsh                n             T             "
     "Voc [V]       Isc [A]       Pmax [W]      FF            u [%]         Roc [Ω]       Rsc [Ω]       error\n"
     "0.1           1e-13         0.01          10            316.22776601683796 1             300           "
     "{Voc}          {Isc}      {Pmax}      {FF}      {u}      {Roc}    {Rsc}\n"
     "0.1           1e-13         0.01          10            0                  1             300           "
     "-             -             -             -             -             -             -              Rsh エラー　\n",
     kSmallCellLowRsh},
};

class StudyOutput : public ::testing::TestWithParam<TOutputCase> {};

TEST_P(StudyOutput, IsExactlyTheDocumentedText)
{
    const TOutputCase& c = GetParam();
    const clitest::TRun run = Invoke(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out, c.literal ? WithLiteralFigures(c.out, *c.literal) : c.out);
}

INSTANTIATE_TEST_SUITE_P(Formats, StudyOutput, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StudyHelp, DocumentsRangesOrderJobsAndTheStudyStatus)
{
    const clitest::TRun run = Invoke({"--help"});
    for (const char* words : {"--Rs=0,5,10,20", "--Rs=0:50:11", "--Rsh=1e2:1e6:9log", "--jobs=N", "exit 5",
                              "10000000 of them", "T, the last varying fastest", "RFC 4180", "progress bar",
                              "cell,V [V],I [A]"}) {
        EXPECT_NE(run.out.find(words), std::string::npos) << words;
    }
}

// ---- Output that cannot be written -----------------------------------------

clitest::TRun InvokeWith(const std::vector<std::string_view>& args, const TCliContext& context)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, context);
    return {status, out.str(), err.str()};
}


// Takes `room` bytes and refuses the rest, as a disk that fills up.
class TFillingBuffer : public std::streambuf {
public:
    explicit TFillingBuffer(std::size_t room) : room_(room) {}
    const std::string& Taken() const { return taken_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        const std::size_t fits = std::min(static_cast<std::size_t>(count), room_ - taken_.size());
        taken_.append(text, fits);
        return static_cast<std::streamsize>(fits);
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

private:
    std::size_t room_;
    std::string taken_;
};

// A temporary file that takes `room` bytes and then reports every write
// failed; reading it back gives nothing. The stream buffers what it is given
// and writes in blocks, so a few cells' points go in before the failure.
class TFillingFile {
public:
    explicit TFillingFile(std::size_t room) : room_(room) {}

    std::FILE* Open()
    {
        const cookie_io_functions_t io{
            [](void*, char*, std::size_t) -> ssize_t { return 0; },
            [](void* self, const char*, std::size_t size) -> ssize_t {
                auto& file = *static_cast<TFillingFile*>(self);
                if (size > file.room_ - file.written_) return 0; // 0: the write failed
                file.written_ += size;
                return static_cast<ssize_t>(size);
            },
            nullptr,
            nullptr,
        };
        return fopencookie(this, "w+", io);
    }

private:
    std::size_t room_;
    std::size_t written_ = 0;
};

const std::vector<std::string_view> kFortyCellsWithPoints{"--Rs=0:50:40", "--format=csv", "--points", "--jobs=2"};

TEST(StudyOutputFails, AFullOutputStopsTheStudyWithStatus74AfterTheRowsItTook)
{
    const std::vector<std::string_view> rowsOnly{"--Rs=0:50:40", "--format=csv", "--jobs=2"};
    const std::string whole = Invoke(rowsOnly).out;
    const std::string withPoints = Invoke(kFortyCellsWithPoints).out;
    // Half the rows; all rows and the start of the points.
    const std::size_t rows = withPoints.find("\n\ncell,");
    ASSERT_NE(rows, std::string::npos);
    for (const auto& [args, full, room] : {std::tuple{rowsOnly, whole, whole.size() / 2},
                                           std::tuple{kFortyCellsWithPoints, withPoints, rows + 100}}) {
        TFillingBuffer buffer(room);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(RunCli(args, out, err), 74);
        EXPECT_EQ(err.str(), "lumetta-sweep: cannot write the output\n");
        EXPECT_EQ(buffer.Taken(), full.substr(0, room));
    }
}

TEST(StudyOutputFails, AFullTemporaryFileStopsTheStudyWithStatus74)
{
    TFillingFile file(16 * 1024);
    TCliContext context;
    context.temporaryFile = [&file] { return file.Open(); };
    const clitest::TRun run = InvokeWith(kFortyCellsWithPoints, context);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err, "lumetta-sweep: cannot keep the points in a temporary file\n");
    // Stopped after some rows, at the first cell whose points did not fit.
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], kCsvHeader);
    EXPECT_LT(lines.size(), 41u);
    EXPECT_TRUE(Invoke(kFortyCellsWithPoints).out.starts_with(run.out));
}

TEST(StudyOutputFails, NoTemporaryFileStopsTheStudyBeforeItsFirstRow)
{
    TCliContext context;
    context.temporaryFile = [] { return static_cast<std::FILE*>(nullptr); };
    const clitest::TRun run = InvokeWith(kFortyCellsWithPoints, context);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err, "lumetta-sweep: cannot open a temporary file for the points\n");
    EXPECT_EQ(run.out, "");
}

// ---- Progress on standard error -------------------------------------------

// A clock that moves on by `step` each time it is read.
TCliContext SteppingClock(bool terminal, std::chrono::microseconds step)
{
    TCliContext context;
    context.progressTerminal = terminal;
    context.cores = 2;
    context.now = [t = std::chrono::steady_clock::time_point{}, step]() mutable { return t += step; };
    return context;
}


const std::vector<std::string_view> kTwentyCells{"--Rs=0:50:20", "--format=csv"};

TEST(StudyProgressBar, ShowsCellsRateAndTimeLeftOnATerminalForALongStudy)
{
    const clitest::TRun plain = Invoke(kTwentyCells);
    // A quarter of a second per reading: the study looks like taking seconds.
    const clitest::TRun run = InvokeWith(kTwentyCells, SteppingClock(true, std::chrono::milliseconds(250)));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_TRUE(run.err.starts_with("\r[")) << run.err;
    // Redrawn in place; the last drawing is the whole bar, and a newline ends it.
    EXPECT_NE(run.err.find("\r[####################]  20/20 cells  "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" cells/s  "), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with(" cells/s  0:00 left\x1b[K\n")) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(StudyProgressBar, ShowsNothingWhenNotATerminalOrForAShortStudy)
{
    EXPECT_EQ(InvokeWith(kTwentyCells, SteppingClock(false, std::chrono::milliseconds(250))).err, "");
    EXPECT_EQ(InvokeWith(kTwentyCells, SteppingClock(true, std::chrono::microseconds(10))).err, "");
    // One cell alone is never a study.
    EXPECT_EQ(InvokeWith({"--Rs=5"}, SteppingClock(true, std::chrono::seconds(10))).err, "");
}

struct TProgressLineCase {
    const char* name;
    std::size_t done, total;
    double elapsed;
    const char* line;
};

const TProgressLineCase kProgressLines[] = {
    {"NothingDoneYet", 0, 10, 0.6, "[--------------------]  0/10 cells  ? cells/s  ? left"},
    {"Quarter", 2500, 10000, 2.0, "[#####---------------]  2500/10000 cells  1250 cells/s  0:06 left"},
    {"SlowCellsOneDecimal", 3, 100, 2.0, "[--------------------]  3/100 cells  1.5 cells/s  1:05 left"},
    {"Hours", 1, 7201, 1.0, "[--------------------]  1/7201 cells  1.0 cells/s  2:00:00 left"},
    {"Done", 10000, 10000, 4.0, "[####################]  10000/10000 cells  2500 cells/s  0:00 left"},
};

class StudyProgressLine : public ::testing::TestWithParam<TProgressLineCase> {};

TEST_P(StudyProgressLine, ReadsAsDocumented)
{
    const TProgressLineCase& c = GetParam();
    EXPECT_EQ(ProgressLine(c.done, c.total, c.elapsed), c.line);
}

INSTANTIATE_TEST_SUITE_P(States, StudyProgressLine, ::testing::ValuesIn(kProgressLines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
