// A study's report as lumetta-sweep writes it: the documented text of each
// format, what a failed write leaves behind, and the progress bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/RunCli.h"
#include "report/StudyProgress.h"
#include "tests/cli/CliRun.h"
#include "tests/support/LiteralRun.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Invoke;
using clitest::Lines;

// The csv writes "[ohm]" in its headings where the text table writes "[Ω]".
const char* const kCsvHeader = "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error";

// ---- Whole outputs --------------------------------------------------------

struct TOutputCase {
    const char* name;
    std::vector<std::string_view> args;
    // It is 5 as soon as one cell has an error, even if others of the same study gave figures, as
    // in the Json case.
    int status;
    const char* out;
    // The one cell outside the reference table whose figures "{Voc}" …
    // "{Rsc}" stand for in `out`: those of its literal Run
    // (tests/support/LiteralRun.h). In text, the blanks after a placeholder
    // pad its figure to the column's width.
    std::optional<TCellParameters> literal = std::nullopt;
};

// The values stand in the order of the csv columns S, Jo, Jph, Rs, Rsh, n, T. They must agree with
// the cell that the case's arguments produce, or the placeholders are filled with the figures of a
// different cell.
constexpr TCellParameters kNoRsHugeRsh{0.5, 1e-13, 0.01, 0, 1e9, 1, 300};
constexpr TCellParameters kSmallCellLowRsh{0.1, 1e-13, 0.01, 10, 316.22776601683796, 1, 300};

// The option given last varies fastest: "--Rs=0,10" with "--Rsh=1e9,0" gives Rsh 1e9 and 0 for Rs
// 0, then both again for Rs 10. A figure that a cell lacks is an empty cell in csv, a missing key
// in json and "-" in text. Text columns are 14 wide and grow for a longer value:
// 316.22776601683796 has 18 characters, which makes its column 19 wide. Csv writes S = 0.1 with 17
// digits, text as 0.1.
const TOutputCase kOutputs[] = {
    {"CsvRangeOfOne",
     {"--Rs=10:10:1", "--format=csv"},
     0,
     "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error\n"
     "0.5,1e-13,0.01,10,50000,1,300,0.66,0.004999,0.002512,0.761417,5.0244,15.18649,50000,\n"},
    {"CsvSeventeenDigits",
     {"--S=0.1,0.3", "--Rsh=0", "--format=csv"},
     5,
     "S,Jo,Jph,Rs,Rsh,n,T,Voc [V],Isc [A],Pmax [W],FF,u [%],Roc [ohm],Rsc [ohm],error\n"
     "0.10000000000000001,1e-13,0.01,10,0,1,300,,,,,,,,\" Rsh エラー　\"\n"
     "0.29999999999999999,1e-13,0.01,10,0,1,300,,,,,,,,\" Rsh エラー　\"\n"},
    {"Json",
     {"--Rs=0,10", "--Rsh=1e9,0", "--format=json"},
     5,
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
    {"JsonPointsOfACellWithoutAny",
     {"--Jph=1e9", "--n=1,3", "--format=json", "--points"},
     5,
     "[\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 1000000000, \"Rs\": 10, \"Rsh\": 50000, \"n\": 1, \"T\": 300, "
     "\"figures\": {}, \"points\": []},\n"
     "  {\"S\": 0.5, \"Jo\": 1e-13, \"Jph\": 1000000000, \"Rs\": 10, \"Rsh\": 50000, \"n\": 3, \"T\": 300, "
     "\"figures\": {}, \"error\": \" n エラー　\", \"points\": []}\n"
     "]\n"},
    {"TextTable",
     {"--Rs=0,10", "--Rsh=1e9"},
     0,
     "S             Jo            Jph           Rs            Rsh           n             T             "
     "Voc [V]       Isc [A]       Pmax [W]      FF            u [%]         Roc [Ω]       Rsc [Ω]       error\n"
     "0.5           1e-13         0.01          0             1e+09         1             300           "
     "{Voc}          {Isc}         {Pmax}      {FF}      {u}      {Roc}      {Rsc}\n"
     "0.5           1e-13         0.01          10            1e+09         1             300           "
     "0.66          0.005         0.002518      0.762958      5.035562      15.177962     -\n",
     kNoRsHugeRsh},
    {"TextTableWideValuesAndError",
     {"--S=0.1", "--Rsh=316.22776601683796,0"},
     5,
     "S             Jo            Jph           Rs            Rsh                n             T             "
     "Voc [V]       Isc [A]       Pmax [W]      FF            u [%]         Roc [Ω]       Rsc [Ω]       error\n"
     "0.1           1e-13         0.01          10            316.22776601683796 1             300           "
     "{Voc}          {Isc}      {Pmax}      {FF}      {u}      {Roc}    {Rsc}\n"
     "0.1           1e-13         0.01          10            0                  1             300           "
     "-             -             -             -             -             -             -              Rsh "
     "エラー　\n",
     kSmallCellLowRsh},
};

class StudyOutput : public ::testing::TestWithParam<TOutputCase> {};

TEST_P(StudyOutput, IsExactlyTheDocumentedText)
{
    const TOutputCase& c = GetParam();
    const clitest::TRun run = Invoke(c.args);
    // Standard error goes into the message because it is the quickest hint to why a status
    // differs.
    EXPECT_EQ(run.status, c.status) << run.err;
    // A case without a literal cell is compared as it stands, padding and line ends included.
    EXPECT_EQ(run.out, c.literal ? WithLiteralFigures(c.out, *c.literal) : c.out);
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, StudyOutput, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Output that cannot be written -----------------------------------------

clitest::TRun InvokeWith(const std::vector<std::string_view>& args, const TCliContext& context)
{
    // Both streams are kept apart in memory, so a test can compare each in full; the result has
    // the same shape as that of Invoke.
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, context);
    return {status, out.str(), err.str()};
}

// Takes `room` bytes and refuses the rest, as a disk that fills up.
class TFillingBuffer : public std::streambuf {
public:
    // No put area is set up, so the stream hands every write straight to xsputn or overflow and
    // Taken() is exact at all times.
    explicit TFillingBuffer(std::size_t room) : room_(room) {}
    const std::string& Taken() const { return taken_; }

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        // The subtraction cannot wrap, since taken_ never outgrows room_. With room for 100 bytes
        // and 98 taken, a write of 5 appends 2 and returns 2; the short count makes the ostream
        // set its badbit.
        const std::size_t fits = std::min(static_cast<std::size_t>(count), room_ - taken_.size());
        taken_.append(text, fits);
        return static_cast<std::streamsize>(fits);
    }
    int_type overflow(int_type c) override
    {
        // Called with eof there is no character to store, and returning eof would report a
        // failure, so another value is returned.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        // Single characters go through xsputn as well, so that one limit holds for both ways of
        // writing.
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
    // The object counts the bytes across writes and must outlive the stream that Open returns,
    // which keeps a pointer to it.
    explicit TFillingFile(std::size_t room) : room_(room) {}

    std::FILE* Open()
    {
        // The reader returns 0, which is end of file. The two null entries are seek and close: the
        // stream cannot seek, and closing it needs no extra step.
        const cookie_io_functions_t io{
            [](void*, char*, std::size_t) -> ssize_t { return 0; },
            [](void* self, const char*, std::size_t size) -> ssize_t {
                // The cookie is the `this` that Open passed to fopencookie.
                auto& file = *static_cast<TFillingFile*>(self);
                // A block is taken whole or not at all: with 16384 bytes of room and 16000
                // written, a block of 500 is refused because only 384 are left, and written_ stays
                // as it was.
                if (size > file.room_ - file.written_) return 0; // 0: the write failed
                file.written_ += size;
                return static_cast<ssize_t>(size);
            },
            nullptr,
            nullptr,
        };
        // fopencookie is an extension of the GNU C library; it makes an ordinary FILE* whose reads
        // and writes end in the functions above.
        return fopencookie(this, "w+", io);
    }

private:
    std::size_t room_;
    std::size_t written_ = 0;
};

// The range reads start:end:count, so this is 40 values of Rs from 0 to 50 and the full table has
// 41 lines with its heading.
const std::vector<std::string_view> kFortyCellsWithPoints{"--Rs=0:50:40", "--format=csv", "--points", "--jobs=2"};

TEST(StudyOutputFails, AFullOutputStopsTheStudyWithStatus74AfterTheRowsItTook)
{
    const std::vector<std::string_view> rowsOnly{"--Rs=0:50:40", "--format=csv", "--jobs=2"};
    // The expected texts come from the same studies written without a limit, so the test holds
    // whatever the figures are.
    const std::string whole = Invoke(rowsOnly).out;
    const std::string withPoints = Invoke(kFortyCellsWithPoints).out;
    // Half the rows; all rows but the last byte of the last; all rows and the
    // start of the points.
    const std::size_t rows = withPoints.find("\n\ncell,");
    // Without this stop, a missing points section would make rows + 100 wrap round to 99, and the
    // third case would quietly test a cut within the heading and rows.
    ASSERT_NE(rows, std::string::npos);
    // `rows` is the position of the last row's line end, so the third room covers that line end,
    // the blank line and 98 bytes of the points section. Each room is smaller than its full text,
    // so every case must run into the limit.
    for (const auto& [args, full, room] :
         {std::tuple{rowsOnly, whole, whole.size() / 2}, std::tuple{rowsOnly, whole, whole.size() - 1},
          std::tuple{kFortyCellsWithPoints, withPoints, rows + 100}}) {
        TFillingBuffer buffer(room);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(RunCli(args, out, err), 74);
        EXPECT_EQ(err.str(), "lumetta-sweep: cannot write the output\n");
        // What went out is a prefix of the full text up to the very last byte of room: nothing is
        // skipped, reordered or replaced by an error text.
        EXPECT_EQ(buffer.Taken(), full.substr(0, room));
    }
}

TEST(StudyOutputFails, AFullTemporaryFileStopsTheStudyWithStatus74)
{
    // The room has to lie between the points of a few cells and those of all forty. With too
    // little the study stops before two rows are out, with too much it never fails, and the checks
    // on the number of lines below catch both.
    TFillingFile file(16 * 1024);
    TCliContext context;
    // The lambda refers to `file`, which therefore has to live until the run is over.
    context.temporaryFile = [&file] { return file.Open(); };
    const clitest::TRun run = InvokeWith(kFortyCellsWithPoints, context);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err, "lumetta-sweep: cannot keep the points in a temporary file\n");
    // Stopped after some rows, at the first cell whose points did not fit.
    const std::vector<std::string> lines = Lines(run.out);
    // More than two lines means the heading and at least two rows; it also guards the access to
    // lines[0].
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], kCsvHeader);
    // A complete table would have 41 lines, the heading and 40 rows.
    EXPECT_LT(lines.size(), 41u);
    // The rows written before the stop are the same bytes as in an undisturbed run.
    EXPECT_TRUE(Invoke(kFortyCellsWithPoints).out.starts_with(run.out));
}

TEST(StudyOutputFails, NoTemporaryFileStopsTheStudyBeforeItsFirstRow)
{
    TCliContext context;
    // A null stream is how the context reports that no file could be opened.
    context.temporaryFile = [] { return static_cast<std::FILE*>(nullptr); };
    const clitest::TRun run = InvokeWith(kFortyCellsWithPoints, context);
    EXPECT_EQ(run.status, 74);
    EXPECT_EQ(run.err, "lumetta-sweep: cannot open a temporary file for the points\n");
    // Not even the heading is written, so the file is asked for before any output.
    EXPECT_EQ(run.out, "");
}

// ---- Progress on standard error -------------------------------------------

// A clock that moves on by `step` each time it is read.
TCliContext SteppingClock(bool terminal, std::chrono::microseconds step)
{
    // The tests below vary only the terminal flag and the step; the rest of the context stays
    // fixed between them.
    TCliContext context;
    context.progressTerminal = terminal;
    context.cores = 2;
    // The closure is mutable because it keeps its own time between calls. The first reading is
    // already one step past the epoch, and with 250 ms the fourth is at one second, so elapsed
    // time depends on the number of readings and not on the speed of the machine.
    context.now = [t = std::chrono::steady_clock::time_point{}, step]() mutable { return t += step; };
    return context;
}

const std::vector<std::string_view> kTwentyCells{"--Rs=0:50:20", "--format=csv"};

TEST(StudyProgressBar, ShowsCellsRateAndTimeLeftOnATerminalForALongStudy)
{
    // The same study without the stepping clock, to show that drawing the bar leaves standard
    // output unchanged.
    const clitest::TRun plain = Invoke(kTwentyCells);
    // A quarter of a second per reading: the study looks like taking seconds.
    const clitest::TRun run = InvokeWith(kTwentyCells, SteppingClock(true, std::chrono::milliseconds(250)));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, plain.out);
    // Every drawing begins with a carriage return, which takes the cursor back to the start of the
    // line.
    EXPECT_TRUE(run.err.starts_with("\r[")) << run.err;
    // Redrawn in place; the last drawing is the whole bar, and a newline ends it.
    EXPECT_NE(run.err.find("\r[####################]  20/20 cells  "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" cells/s  "), std::string::npos) << run.err;
    // The sequence "\x1b[K" clears the rest of the line, so that a shorter drawing leaves no tail
    // of a longer one before it.
    EXPECT_TRUE(run.err.ends_with(" cells/s  0:00 left\x1b[K\n")) << run.err;
    // The first line end is also the last character, so no drawing in between moved to a new line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

TEST(StudyProgressBar, ShowsNothingWhenNotATerminalOrForAShortStudy)
{
    // Each check takes away one condition for the bar: here the terminal, with the same slow clock
    // that shows it in the test above.
    EXPECT_EQ(InvokeWith(kTwentyCells, SteppingClock(false, std::chrono::milliseconds(250))).err, "");
    // At 10 microseconds a reading, even 1000 readings make only 10 ms, so the study looks short.
    EXPECT_EQ(InvokeWith(kTwentyCells, SteppingClock(true, std::chrono::microseconds(10))).err, "");
    // One cell alone is never a study.
    EXPECT_EQ(InvokeWith({"--Rs=5"}, SteppingClock(true, std::chrono::seconds(10))).err, "");
}

struct TProgressLineCase {
    const char* name;
    // Counts of cells, with done at most total in the cases below.
    std::size_t done, total;
    // Seconds since the study began; the rate is done / elapsed.
    double elapsed;
    const char* line;
};

// In Quarter, 2500 cells in 2 s are 1250 cells/s, the 7500 left need 6 s, and a quarter of the 20
// marks is 5. In SlowCellsOneDecimal, 97 cells at 1.5 cells/s need 64.7 s, shown as 1:05, while 3%
// of 20 marks is 0.6 and draws none. Small rates keep one decimal, and hours appear only when
// needed. With nothing done there is no rate to divide by, hence the question marks.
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
    // The line follows from the three numbers alone, so neither a clock nor a study is needed
    // here.
    EXPECT_EQ(ProgressLine(c.done, c.total, c.elapsed), c.line);
}

INSTANTIATE_TEST_SUITE_P(States, StudyProgressLine, ::testing::ValuesIn(kProgressLines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
