/*
 * Checks that the command line gives exactly what the sweep gives when it is run directly with the
 * same parameters. Each case goes two ways: RunSweep reports to a recording listener, and the
 * case's options go through clitest::Invoke, whose csv text is cut back into figures and points.
 * The two must then agree, figures as texts and points as bits. Where a case has reference texts,
 * the direct figures must equal those too, which ties both ways to the table. Each case describes
 * a single cell, so its figures are the second line of the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cell/Sweep.h"
#include "numbertext/NumberText.h"
#include "tests/cli/CliRun.h"
#include "tests/support/RecordingListener.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

// Figure texts in the csv order Voc, Isc, Pmax, FF, u, Roc, Rsc; "" where
// the sweep does not report the figure.
using TFigureTexts = std::array<std::string, 7>;

// Copies the first seven figures, which must be in the csv order for the comparison to hold.
TFigureTexts Texts(const TReferenceCell& cell)
{
    TFigureTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = cell.figures[i];
    return texts;
}

struct TIdentityCase {
    const char* name;
    std::vector<std::string_view> args;
    // Written out separately and not derived from args, so that an option read wrongly makes the
    // two runs differ.
    TCellParameters p;                     // what the arguments must amount to
    std::optional<TFigureTexts> reference; // the published texts, where there are any
};

// Options that are not given keep the values of the first case. The number forms are lenient: "."
// reads as 0, "1e" as 1 and "300." as 300, and blanks around a value are ignored. The "-0.01"
// after "--Jph" is its value, not another option.
const TIdentityCase kCases[] = {
    // The reference table of the sweep, each row in another spelling of the options.
    {"Defaults", {}, kReferenceTable[0].p, Texts(kReferenceTable[0])},
    {"RsZero", {"--Rs=0"}, kReferenceTable[1].p, Texts(kReferenceTable[1])},
    {"RshHuge", {"--Rsh", "1e9"}, kReferenceTable[2].p, Texts(kReferenceTable[2])},
    {"N2T350", {"--n=2", "--T", "350"}, kReferenceTable[3].p, Texts(kReferenceTable[3])},
    {"Jph002Rs50", {"--Rs", "50", "--Jph=0.02"}, kReferenceTable[4].p, Texts(kReferenceTable[4])},
    // The window's text forms and the option rules.
    {"NegativeValueAfterOption", {"--Jph", "-0.01"}, {0.5, 1e-13, -0.01, 10, 50000, 1, 300}, std::nullopt},
    {"BlanksAndSignAndExponent",
     {"--S", " 0.5 ", "--Jo=+1E-13", "--Rsh", "5e4"},
     {0.5, 1e-13, 0.01, 10, 50000, 1, 300},
     std::nullopt},
    {"BareSeparatorAndTrailingExponent",
     {"--Rs=.", "--n", "1e", "--T=300."},
     {0.5, 1e-13, 0.01, 0, 50000, 1, 300},
     std::nullopt},
    {"LastRepeatWins", {"--Rs", "0", "--Rs=20"}, {0.5, 1e-13, 0.01, 20, 50000, 1, 300}, std::nullopt},
};

// Only text closed by a line end counts: "a\nb" gives just "a". Blank lines are kept as empty
// strings.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Splits at plain commas without regard to quotes. Missing cells come out empty and those after
// the seventh are dropped: "0.66,0.005" gives two texts and five empty ones.
TFigureTexts Cells(const std::string& line)
{
    TFigureTexts cells;
    std::size_t start = 0;
    for (std::string& cell : cells) {
        const std::size_t end = line.find(',', start);
        cell = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // At the end of the line start becomes its size, a position substr still accepts, so the
        // remaining cells are empty.
        start = end == std::string::npos ? line.size() : end + 1;
    }
    return cells;
}

// A figure that was not reported becomes "", just as its csv cell is empty.
std::string TextOf(const std::optional<double>& figure) { return figure ? FormatResult(*figure, ".") : ""; }

class CliIdentity : public ::testing::TestWithParam<TIdentityCase> {};

// The same parameters give the window's figure texts and the sweep's points.
TEST_P(CliIdentity, FiguresAndPointsEqualTheSweepRunDirectly)
{
    const TIdentityCase& c = GetParam();
    TRecordingListener direct;
    RunSweep(c.p, direct);
    // The order has to be that of the csv columns, since the arrays are compared by position.
    const TFigureTexts directTexts{TextOf(direct.voc),        TextOf(direct.isc),        TextOf(direct.pmax),
                                   TextOf(direct.fillFactor), TextOf(direct.efficiency), TextOf(direct.roc),
                                   TextOf(direct.rsc)};
    std::vector<clitest::TPointBits> directPoints;
    for (const auto& p : direct.points) directPoints.push_back({clitest::Bits(p.V), clitest::Bits(p.I)});

    std::vector<std::string_view> args = c.args;
    // Added to a copy, behind the case's own options.
    args.insert(args.end(), {"--format", "csv", "--points"});
    const clitest::TRun run = clitest::Invoke(args);
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<std::string> lines = Lines(run.out);
    // Has to stop the test here, because lines[1] is read next.
    ASSERT_GE(lines.size(), 4u) << run.out;
    // Six commas mean seven cells. Cells would hide a missing or an extra one, so the count is
    // checked on its own.
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','), 6) << lines[1];
    EXPECT_EQ(Cells(lines[1]), directTexts);
    if (c.reference) {
        // Comparing the direct texts is enough, as the csv row was just compared with them.
        EXPECT_EQ(directTexts, *c.reference);
    }
    // The points start after their own heading line, and their number and order must match as
    // well.
    EXPECT_EQ(clitest::PointsAfter(run.out, "V [V],I [A]\n"), directPoints);
}

INSTANTIATE_TEST_SUITE_P(Parameters, CliIdentity, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
