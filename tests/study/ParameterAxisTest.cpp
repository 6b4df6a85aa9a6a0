/*
 * Checks how the text of one parameter becomes a row of doubles, which texts are refused and with
 * what message, and how several such rows multiply into the cells of a study. Accepted and refused
 * texts sit in two tables, each run by one parameterized test, so a new case is a new table row.
 * Values are compared as bit patterns where they must be exact and within a relative tolerance
 * where rounding is allowed. Refusals are checked both on the variant that Read returns and
 * through a whole command-line run with its exit status and output. The last tests read studies
 * directly, to pin the cell limit and the order of the cells.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "study/ParameterAxis.h"
#include "study/ParameterStudy.h"
#include "tests/cli/CliRun.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;
using clitest::Bits;
using TKind = TParameterAxis::TKind;

// Reads a text that is expected to be accepted. On a refusal it records the reason as a test
// failure, and std::get then throws std::bad_variant_access, so the caller never goes on with a
// made-up axis.
TParameterAxis AxisOf(std::string_view text)
{
    std::variant<TParameterAxis, TStudyRefusal> read = TParameterAxis::Read(text);
    // ADD_FAILURE rather than FAIL, because FAIL returns without a value and this function has to
    // return an axis.
    if (const auto* usage = std::get_if<TStudyRefusal>(&read)) ADD_FAILURE() << usage->reason;
    return std::get<TParameterAxis>(read);
}

// Stores the whole axis, which suits the short ones of the table; the test on long ranges asks for
// one value at a time instead.
std::vector<double> ValuesOf(const TParameterAxis& axis)
{
    std::vector<double> values;
    for (std::size_t i = 0; i < axis.Count(); ++i) values.push_back(axis.Value(i));
    return values;
}

// ---- Texts and the values they stand for ---------------------------------

struct TAxisCase {
    const char* name;
    const char* text;
    TKind kind;
    std::vector<double> values; // every value, to within `tolerance` relative; the ends bit for bit
    // Zero asks for equal bits in every value, which also tells -0 from 0. Otherwise it is
    // multiplied by the size of the expected value, so an expected 0 would get no leeway at all.
    double tolerance;
};

const TAxisCase kAxes[] = {
    {"Single", "0.5", TKind::Single, {0.5}, 0},
    {"SingleWithBlanks", " 5e4 ", TKind::Single, {50000}, 0},
    {"List", "0,5,10,20", TKind::List, {0, 5, 10, 20}, 0},
    {"ListKeepsTypedOrder", "20,0,5,5", TKind::List, {20, 0, 5, 5}, 0},
    {"PlainInteger", "7", TKind::Single, {7}, 0},
    {"ListWithExponentMinus", "1e-13,-1E-12,+.5", TKind::List, {1e-13, -1e-12, 0.5}, 0},
    {"Linear", "0:50:11", TKind::Linear, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, 0},
    {"LinearDecreasing", "50:0:3", TKind::Linear, {50, 25, 0}, 0},
    {"LinearTenths", "0.1:0.7:7", TKind::Linear, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, 1e-15},
    {"LinearTinyExponents",
     "1e-13:1e-12:10",
     TKind::Linear,
     {1e-13, 2e-13, 3e-13, 4e-13, 5e-13, 6e-13, 7e-13, 8e-13, 9e-13, 1e-12},
     1e-15},
    {"LinearOfOne", "300:300:1", TKind::Linear, {300}, 0},
    {"LinearEqualEnds", "2:2:3", TKind::Linear, {2, 2, 2}, 0},
    {"LinearAcrossTheWholeRange", "-1.7e308:1.7e308:3", TKind::Linear, {-1.7e308, 0, 1.7e308}, 0},
    // The sum of the weighted ends overflows; the midpoint is still found.
    {"LinearNearTheTop", "1e308:1.7e308:3", TKind::Linear, {1e308, 1.35e308, 1.7e308}, 1e-15},
    {"Log",
     "1e2:1e6:9log",
     TKind::Logarithmic,
     {1e2, 316.22776601683796, 1e3, 3162.2776601683795, 1e4, 31622.776601683792, 1e5, 316227.7660168379, 1e6},
     1e-15},
    {"LogDecadesExact", "1e-13:1e-9:5log", TKind::Logarithmic, {1e-13, 1e-12, 1e-11, 1e-10, 1e-9}, 1e-15},
    {"LogNegative", "-1e3:-1e1:3log", TKind::Logarithmic, {-1e3, -1e2, -1e1}, 1e-15},
    {"LogEndsNotDecades", "0.3:0.7:2log", TKind::Logarithmic, {0.3, 0.7}, 0},
    {"LogSubnormalToHuge", "5e-324:1e308:3log", TKind::Logarithmic, {5e-324, 2.2227587494850627e-08, 1e308}, 1e-13},
};

class ParameterAxisValues : public ::testing::TestWithParam<TAxisCase> {};

TEST_P(ParameterAxisValues, AreTheTypedEndsExactlyAndEvenSteps)
{
    const TAxisCase& c = GetParam();
    const TParameterAxis axis = AxisOf(c.text);
    EXPECT_EQ(axis.Kind(), c.kind);
    const std::vector<double> values = ValuesOf(axis);
    // Must stop the test on a mismatch: the lines below index both vectors with one index and take
    // front and back, which need at least one value.
    ASSERT_EQ(values.size(), c.values.size());
    // The ends are the doubles the typed texts read to, bit for bit.
    EXPECT_EQ(Bits(values.front()), Bits(c.values.front())) << values.front();
    EXPECT_EQ(Bits(values.back()), Bits(c.values.back())) << values.back();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (c.tolerance == 0) {
            EXPECT_EQ(Bits(values[i]), Bits(c.values[i])) << i << ": " << values[i];
        } else {
            EXPECT_NEAR(values[i], c.values[i], std::fabs(c.values[i]) * c.tolerance) << i;
        }
    }
}

// With the prefix these run as the suite Texts/ParameterAxisValues, apart from the plain tests of
// the suite ParameterAxisValues, which have a different fixture class; GoogleTest does not allow
// two fixture classes in one suite.
INSTANTIATE_TEST_SUITE_P(Texts, ParameterAxisValues, ::testing::ValuesIn(kAxes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParameterAxisValues, EndsAreTheTypedDoublesAsBitPatterns)
{
    // 0.1 and 0.3 are not representable: the ends must be the nearest
    // doubles, 0x3FB999999999999A and 0x3FD3333333333333, not a computed
    // neighbour such as 0.1 + 2·0.1.
    const TParameterAxis axis = AxisOf("0.1:0.3:3");
    EXPECT_EQ(Bits(axis.Value(0)), std::uint64_t{0x3FB999999999999A});
    EXPECT_EQ(Bits(axis.Value(2)), std::uint64_t{0x3FD3333333333333});
    // A logarithmic end worked out through a logarithm and back could land on a neighbouring
    // double, so both ends, index 0 and index 6 of the 7 values, are compared as bits.
    const TParameterAxis log = AxisOf("1e-13:3e-13:7log");
    EXPECT_EQ(Bits(log.Value(0)), std::uint64_t{0x3D3C25C268497682}); // 1e-13
    EXPECT_EQ(Bits(log.Value(6)), Bits(3e-13));
}

// Every value from end to end, never stepping back: on a long range, and on
// ranges whose ends lie a few units in the last place apart, where each
// value rounds to one of a few doubles.
TEST(ParameterAxisValues, StayWithinTheEndsAndMonotone)
{
    // The ranges rise and fall and lie on both sides of zero. From -2.0000000000000004 to -2 is a
    // single step between neighbouring doubles, so all 1001 values must be one of these two, and
    // the change may happen only once.
    for (const char* text :
         {"0.1:0.7:100001", "0.700000000000000913377:.7:41493", "1e-300:1.0000000000000004e-300:9999log",
          "-2.0000000000000004:-2:1001log", "-1.7e308:1.7e308:100001"}) {
        const TParameterAxis axis = AxisOf(text);
        const double first = axis.Value(0), last = axis.Value(axis.Count() - 1);
        double previous = first;
        for (std::size_t i = 1; i < axis.Count(); ++i) {
            const double value = axis.Value(i);
            // The direction comes from the ends, and equal neighbours pass, since close ends leave
            // fewer doubles than values. ASSERT stops at the first bad value instead of reporting
            // up to 100000 of them.
            ASSERT_TRUE(first <= last ? previous <= value : previous >= value) << text << " at " << i;
            ASSERT_TRUE(value >= std::min(first, last) && value <= std::max(first, last)) << text << " at " << i;
            previous = value;
        }
    }
}

// No axis holds more values than a study may have cells: a longer list is
// refused before any of its values is stored, a longer range before it is
// made (above 2^53 its indices would not even be exact as doubles).
TEST(ParameterAxisValues, BeyondTheCellCapAreRefusedByTheAxis)
{
    // One "0" and then kMaxCells times ",0" makes kMaxCells + 1 items, the shortest list that is
    // over the limit.
    std::string longList = "0";
    for (std::size_t i = 0; i < TParameterStudy::kMaxCells; ++i) longList += ",0";
    for (const std::string& text : {longList, std::string("0:1:10000001"), std::string("1:99:299999999999999999")}) {
        const auto read = TParameterAxis::Read(text);
        // The list is some 20 million characters long, so a failure shows only its beginning.
        ASSERT_TRUE(std::holds_alternative<TStudyRefusal>(read)) << text.substr(0, 40);
        EXPECT_EQ(std::get<TStudyRefusal>(read).reason,
                  "a study may have at most 10000000 cells; these options make more");
    }
}

// ---- Texts refused -------------------------------------------------------

struct TRefusedCase {
    const char* name;
    std::vector<std::string_view> args;
    int status;
    // Without the newline, which the test adds. With status 2 this line is all of stderr; with
    // status 64 the usage line follows it.
    const char* firstLine; // of stderr
};

// Status 64 goes with a wrong shape, count, limit or option, and its message starts with the
// program's name; status 2 goes with a text that fails as a number, and its message stands without
// the name. In ProductOverTheLimit each range is allowed alone, but 10000 times 1001 makes
// 10010000 cells. CountBeyondAnyInteger has a count too large for 64 bits, which must still be
// reported as too many cells and not as a malformed count.
const TRefusedCase kRefused[] = {
    {"CountZero", {"--Rs=0:50:0"}, 64, "lumetta-sweep: range '0:50:0' has no values (a count of 0)"},
    {"LogCountZero", {"--Rsh", "1e2:1e6:0log"}, 64, "lumetta-sweep: range '1e2:1e6:0log' has no values (a count of 0)"},
    {"LogFromZero", {"--Rsh=0:1e6:9log"}, 64, "lumetta-sweep: logarithmic range '0:1e6:9log' has an end at zero"},
    {"LogToMinusZero", {"--Rsh=1e2:-0:3log"}, 64, "lumetta-sweep: logarithmic range '1e2:-0:3log' has an end at zero"},
    {"LogMixedSigns",
     {"--Jph=-1e-2:1e-2:5log"},
     64,
     "lumetta-sweep: logarithmic range '-1e-2:1e-2:5log' has ends of different signs"},
    {"OneValueTwoEnds", {"--Rs=0:50:1"}, 64, "lumetta-sweep: range '0:50:1' has one value but two different ends"},
    {"TwoParts", {"--Rs=0:50"}, 64, "lumetta-sweep: range '0:50' is not start:stop:count or start:stop:countlog"},
    {"FourParts",
     {"--Rs=0:50:11:2"},
     64,
     "lumetta-sweep: range '0:50:11:2' is not start:stop:count or start:stop:countlog"},
    {"CountNotWhole",
     {"--Rs=0:50:2.5"},
     64,
     "lumetta-sweep: range '0:50:2.5' needs a whole count of values after its second ':'"},
    {"CountNegative",
     {"--Rs=0:50:-3"},
     64,
     "lumetta-sweep: range '0:50:-3' needs a whole count of values after its second ':'"},
    {"CountMissing",
     {"--Rs=0:50:log"},
     64,
     "lumetta-sweep: range '0:50:log' needs a whole count of values after its second ':'"},
    {"LogMisspelt",
     {"--Rs=1:50:3Log"},
     64,
     "lumetta-sweep: range '1:50:3Log' needs a whole count of values after its second ':'"},
    // A control character typed into a range is shown, not obeyed: the message stays one line.
    {"NewlineInRange",
     {"--Rs=0:50:3\n"},
     64,
     "lumetta-sweep: range '0:50:3\\x0a' needs a whole count of values after its second ':'"},
    {"OneAxisOverTheLimit",
     {"--Rs=0:1:10000001"},
     64,
     "lumetta-sweep: a study may have at most 10000000 cells; these options make more"},
    {"ProductOverTheLimit",
     {"--Rs=0:1:10000", "--Rsh=1:2:1001"},
     64,
     "lumetta-sweep: a study may have at most 10000000 cells; these options make more"},
    {"CountBeyondAnyInteger",
     {"--T=1:2:99999999999999999999999"},
     64,
     "lumetta-sweep: a study may have at most 10000000 cells; these options make more"},
    {"JobsZero",
     {"--jobs=0", "--Rs=0,1"},
     64,
     "lumetta-sweep: option '--jobs' needs a whole number from 1 to 256, not '0'"},
    {"JobsTooMany",
     {"--jobs", "257"},
     64,
     "lumetta-sweep: option '--jobs' needs a whole number from 1 to 256, not '257'"},
    {"JobsNotANumber",
     {"--jobs=two"},
     64,
     "lumetta-sweep: option '--jobs' needs a whole number from 1 to 256, not 'two'"},
    {"JobsMissing", {"--jobs"}, 64, "lumetta-sweep: option '--jobs' needs a value"},
    // A number of a list or range that is not one names the whole text, as the window does a field.
    {"EmptyListItem", {"--Rs=1,,2"}, 2, "'1,,2' は浮動小数点数ではありません"},
    {"TrailingComma", {"--Rs=1,"}, 2, "'1,' は浮動小数点数ではありません"},
    {"BlankInList", {"--Rs=1, 2"}, 2, "'1, 2' は浮動小数点数ではありません"},
    {"WordInList", {"--Rs=1,abc"}, 2, "'1,abc' は浮動小数点数ではありません"},
    {"WordInRange", {"--Rs=a:1:3"}, 2, "'a:1:3' は浮動小数点数ではありません"},
    // An empty start or stop is a number missing, as an empty field is; the
    // range's shape (three parts, a whole count) is right.
    {"EmptyRangeStop", {"--Rs=0::3"}, 2, "'0::3' は浮動小数点数ではありません"},
    {"EmptyRangeStart", {"--Rsh=:1e6:3log"}, 2, "':1e6:3log' は浮動小数点数ではありません"},
    {"CommaDecimalInRange", {"--Rs=0,5:1:3"}, 2, "'0,5:1:3' は浮動小数点数ではありません"},
    {"ListItemOverflows", {"--Rs=1,1e400"}, 2, "浮動小数点数のオーバーフロー"},
    // Texts are read in field order: Rs before T, whatever the command line's order.
    {"FieldOrderDecides", {"--T=0:1:0", "--Rs=x,1"}, 2, "'x,1' は浮動小数点数ではありません"},
    {"FieldOrderDecidesTheOtherWay",
     {"--T=x,1", "--Rs=0:1:0"},
     64,
     "lumetta-sweep: range '0:1:0' has no values (a count of 0)"},
};

class StudyRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(StudyRefused, BeforeAnyCellRunsWithItsStatus)
{
    const TRefusedCase& c = GetParam();
    const clitest::TRun run = clitest::Invoke(c.args);
    EXPECT_EQ(run.status, c.status);
    // Empty output shows that the refusal comes before any header or row is written.
    EXPECT_EQ(run.out, "");
    const std::string usage =
        c.status == 64 ? "usage: lumetta-sweep [--{S,Jo,Jph,Rs,Rsh,n,T}=TEXT]... [--points] [--format=text|csv|json]\n"
                       : "";
    // Compares the whole of stderr, so an additional message or a missing usage line fails too.
    EXPECT_EQ(run.err, std::string(c.firstLine) + "\n" + usage);
}

INSTANTIATE_TEST_SUITE_P(Texts, StudyRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts in field order S, Jo, Jph, Rs, Rsh, n, T. Apart from the two arguments each field has one
// value, so the number of cells is the count of rs times the count of rsh.
std::array<std::string, kParameterCount> Texts(std::string_view rs, std::string_view rsh)
{
    return {"0.5", "1e-13", "0.01", std::string(rs), std::string(rsh), "1", "300"};
}

TEST(StudySize, TenMillionCellsAreAllowedOneMoreIsNot)
{
    // 10000 times 1000 is exactly the limit. The study is only read and counted here; none of its
    // cells is run.
    const auto exactly = TParameterStudy::Read(Texts("0:1:10000", "1:2:1000"));
    ASSERT_TRUE(std::holds_alternative<TParameterStudy>(exactly));
    EXPECT_EQ(std::get<TParameterStudy>(exactly).CellCount(), 10'000'000u);
    // One more value of Rsh brings another 10000 cells, 10010000 in all.
    EXPECT_TRUE(std::holds_alternative<TStudyRefusal>(TParameterStudy::Read(Texts("0:1:10000", "1:2:1001"))));
}

TEST(StudyOrder, TheLastFieldVariesFastest)
{
    const auto read = TParameterStudy::Read({"1,2", "1e-13", "0.01", "0,5", "50000", "1", "300,350,400"});
    // A reference into the variant, so `read` has to outlive it; a refusal would make std::get
    // throw and fail the test.
    const TParameterStudy& study = std::get<TParameterStudy>(read);
    // 2 values of S, 2 of Rs and 3 of T; the fields with one value multiply by 1.
    ASSERT_EQ(study.CellCount(), 12u);
    std::size_t index = 0;
    for (const double S : {1.0, 2.0}) {
        for (const double Rs : {0.0, 5.0}) {
            for (const double T : {300.0, 350.0, 400.0}) {
                // The loops nest in field order, so the running index must meet the cells in the
                // same order. Index 7, for example, is 1·6 + 0·3 + 1: the second S, the first Rs
                // and the second T, that is 2, 0 and 350.
                const TCellParameters p = study.Cell(index++);
                EXPECT_EQ(p.S, S);
                EXPECT_EQ(p.Rs, Rs);
                EXPECT_EQ(p.T, T);
                EXPECT_EQ(p.Rsh, 50000);
            }
        }
    }
}

} // namespace
