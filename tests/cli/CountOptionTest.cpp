// The one reader of --jobs and --cells: a whole number in decimal digits
// alone, within its bounds, or the usage error that names the option, the
// bounds and the text.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "cli/CountOption.h"
#include "tests/support/RowName.h"

namespace {

using charttest::PrintTo;

struct TCountRow {
    const char* name;
    const char* text;
    // The upper bound handed to CountOption; the lower bound is 1 in every row, which leaves 0
    // free to mean refused in count.
    unsigned most;
    unsigned count; // 0: refused
};

// 256 and 257 under a bound of 256 pin the limit as inclusive. TwentyDigits exceeds 64 bits as
// well (2^64 is about 1.8e19), so a wider integer type alone would not get that row right.
const TCountRow kCounts[] = {
    {"One", "1", 256, 1},
    {"Most", "256", 256, 256},
    {"LeadingZeros", "0008", 256, 8},
    {"MostCells", "10000", 10000, 10000},
    {"Zero", "0", 256, 0},
    {"OneAboveMost", "257", 256, 0},
    {"Negative", "-1", 256, 0},
    {"Plus", "+4", 256, 0},
    {"LeadingBlank", " 4", 256, 0},
    {"TrailingBlank", "4 ", 256, 0},
    {"Decimal", "1.5", 10000, 0},
    {"WholeWithDecimals", "4.0", 256, 0},
    {"Hexadecimal", "0x4", 256, 0},
    {"Exponent", "1e2", 10000, 0},
    {"Empty", "", 256, 0},
    {"Word", "two", 256, 0},
    // Beyond unsigned: refused, not wrapped round to 1.
    {"TwoToThe32PlusOne", "4294967297", 256, 0},
    {"TwentyDigits", "99999999999999999999", 10000, 0},
};

class CountOptionRead : public testing::TestWithParam<TCountRow> {};

TEST_P(CountOptionRead, TakesDigitsWithinItsBoundsAndNothingElse)
{
    const TCountRow& row = GetParam();
    const std::variant<unsigned, TUsageError> read = CountOption({"jobs", row.text}, row.most);
    if (row.count != 0) {
        // The streamed std::get runs only when the assertion fails, that is, when the other
        // alternative is held, so it does not throw on a passing row.
        ASSERT_TRUE(std::holds_alternative<unsigned>(read)) << std::get<TUsageError>(read).reason;
        EXPECT_EQ(std::get<unsigned>(read), row.count);
    } else {
        ASSERT_TRUE(std::holds_alternative<TUsageError>(read)) << std::get<unsigned>(read);
        // The text must come back unaltered, blanks included: " 4" under 256 ends in "from 1 to
        // 256, not ' 4'".
        EXPECT_EQ(std::get<TUsageError>(read).reason, "option '--jobs' needs a whole number from 1 to " +
                                                          std::to_string(row.most) + ", not '" + row.text + "'");
    }
}

// The row names become test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, CountOptionRead, testing::ValuesIn(kCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// The table passes "jobs" throughout, so only this case would catch a name fixed in the message.
// Its text also starts with a valid number, which must not be read as 36.
TEST(CountOption, NamesItsOwnOption)
{
    const std::variant<unsigned, TUsageError> read = CountOption({"cells", "36 cells"}, 10000);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(read));
    EXPECT_EQ(std::get<TUsageError>(read).reason,
              "option '--cells' needs a whole number from 1 to 10000, not '36 cells'");
}

} // namespace
