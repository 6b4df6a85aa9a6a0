/*
 * Checks the conversion between doubles and text in both directions, and the quoting of text for
 * messages. Tables of named cases drive most tests: each row becomes one test through a
 * parameterised suite, and single tests cover what a table row can't express. Every text given to
 * the throwing ParseNumber also goes to ReadNumber in the tables, so the two must agree on which
 * texts are numbers, which are not and which overflow. The quoting tests then fix how unprintable
 * bytes and overlong text appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cell/FloatingPointFault.h"
#include "numbertext/ConvertError.h"
#include "numbertext/NumberText.h"
#include "numbertext/TextQuoting.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct TFormatCase {
    // Becomes the suffix of the test's name, so it must be unique within its table and hold only
    // letters, digits or underscores, as GoogleTest requires. The same holds for the other tables.
    const char* name;
    double value;
    // A string, not a char, because a separator such as U+066B takes more than one byte in UTF-8.
    const char* separator;
    const char* text;
};

// Below 1e18 the result has at most six decimals, without trailing zeros, and a value that rounds
// to zero loses its minus sign. From 1e18 on it has up to 15 significant digits and an exponent.
// Halves round away from zero: 0.0078125 gives 0.007813, where rounding to even would give
// 0.007812. Rounding goes through 18 significant digits first, so 12.3456785, stored slightly
// below the half, becomes 12.345679; rounding straight to six places would give 12.345678.
const TFormatCase kFormatCases[] = {
    {"TinyPositive", 0.0000004, ".", "0"},
    {"TinyNegative", -0.0000004, ".", "0"},
    {"NegativeZero", -0.0, ".", "0"},
    {"Zero", 0.0, ".", "0"},
    {"TwoAndAHalf", 2.5, ".", "2.5"},
    {"Integer", 50000, ".", "50000"},
    {"NegativeRoundsUpInMagnitude", -0.0123456789, ".", "-0.012346"},
    {"ExactFiveInSeventhPlace", 0.0078125, ".", "0.007813"},
    // 4.99999999999999977e-7 as a double: four in the seventh place
    {"HalfMicroIsBelowHalf", 0.0000005, ".", "0"},
    {"OneAndAHalfMicroRoundsUp", 0.0000015, ".", "0.000002"},
    {"CarryIntoIntegerPart", 0.9999995, ".", "1"},
    {"CarryIntoNewDigit", 99.9999996, ".", "100"},
    // 12.3456784999999999996...: five in the seventh place only after
    // rounding to 18 significant digits
    {"EighteenDigitsFirst", 12.3456785, ".", "12.345679"},
    {"EighteenDigitsBelowFive", 0.1234565, ".", "0.123456"},
    {"BinaryNoise", 0.1 + 0.2, ".", "0.3"},
    {"LargestFixed", 123456789012345680.0, ".", "123456789012345680"},
    {"ScientificFrom1e18", 1e18, ".", "1E18"},
    {"ScientificFraction", 1.5e20, ".", "1.5E20"},
    {"ScientificNegative", -1.5e20, ".", "-1.5E20"},
    {"ScientificFifteenDigits", 1.2345678901234566e25, ".", "1.23456789012346E25"},
    {"Largest", 1.7976931348623157e308, ".", "1.79769313486232E308"},
    {"Infinity", kInf, ".", "INF"},
    {"NegativeInfinity", -kInf, ".", "-INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), ".", "NAN"},
    {"CommaSeparator", 2.5, ",", "2,5"},
    {"CommaScientific", 1.5e20, ",", "1,5E20"},
    {"MultiByteSeparator", -0.25, "\u066B", "-0\u066B25"},
    {"SmallestDenormal", 5e-324, ".", "0"},
};

class FormatResultCases : public ::testing::TestWithParam<TFormatCase> {};

TEST_P(FormatResultCases, RendersTheFixedPattern)
{
    EXPECT_EQ(FormatResult(GetParam().value, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatResultCases, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TParseCase {
    const char* name;
    std::string text;
    const char* separator;
    double value;
};

// Spaces around the number are skipped, and digits may be missing before or after the separator,
// on both sides, or after the exponent's E: "." is 0 and "1e+" is 1. Exponents too long for an
// integer type must still work, and zero digits win over them, so "0e99999999999999999999" is 0
// and no overflow. A value too small for a double becomes 0 without an error.
const TParseCase kParseCases[] = {
    {"Plain", "0.5", ".", 0.5},
    {"SpacesAround", " 0.5 ", ".", 0.5},
    {"ManySpaces", "     0.5   ", ".", 0.5},
    {"PlusAndExponent", "+5e-1", ".", 0.5},
    {"MinusCapitalE", "-5E-1", ".", -0.5},
    {"SeparatorAlone", ".", ".", 0.0},
    {"TrailingSeparator", "1.", ".", 1.0},
    {"LeadingSeparator", ".5", ".", 0.5},
    {"ExponentWithoutDigits", "1e", ".", 1.0},
    {"ExponentSignWithoutDigits", "1e+", ".", 1.0},
    {"SeparatorAndBareExponent", ".e", ".", 0.0},
    {"Spaced", "  -.5e1  ", ".", -5.0},
    {"LeadingZeros", "00012", ".", 12.0},
    {"ManyDigitsRoundCorrectly", "0.1000000000000000055511151231257827", ".", 0.1},
    {"Largest", "1.7976931348623157e308", ".", 1.7976931348623157e308},
    {"Denormal", "4.9406564584124654e-324", ".", 5e-324},
    {"BelowSmallestBecomesZero", "1e-400", ".", 0.0},
    {"HugeNegativeExponent", "1e-99999999999999999999999", ".", 0.0},
    {"ZeroWithHugeExponent", "0e99999999999999999999", ".", 0.0},
    {"Comma", "0,5", ",", 0.5},
    {"CommaAlone", ",", ",", 0.0},
    {"CommaExponent", "-2,5E2", ",", -250.0},
    {"MultiByteSeparator", "0\u066B5", "\u066B", 0.5},
};

class ParseNumberAccepts : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseNumberAccepts, GivesTheCorrectlyRoundedValue)
{
    const double v = ParseNumber(GetParam().text, GetParam().separator);
    // Exact comparison on purpose: a result one unit off in the last place must fail. It can't
    // tell −0 from 0, which is why the sign after underflow has its own test.
    EXPECT_EQ(v, GetParam().value);
    const TNumberRead read = ReadNumber(GetParam().text, GetParam().separator);
    EXPECT_EQ(read.status, TNumberStatus::Number) << "ReadNumber, without exceptions, the same";
    EXPECT_EQ(read.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberAccepts, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumber, NegativeUnderflowKeepsItsSign)
{
    EXPECT_TRUE(std::signbit(ParseNumber("-1e-400")));
    EXPECT_TRUE(std::signbit(ReadNumber("-1e-400").value));
}

struct TRejectCase {
    const char* name;
    // A std::string, since a C string would end at the embedded NUL and leave "1", which is a
    // valid number.
    std::string text;
    const char* separator;
};

// Only spaces may surround a number, so tabs fail, and none may follow the sign. The given
// separator is the only one accepted: "0.5" fails when it is a comma. A bare exponent mark may end
// a number, but not follow an exponent, so "1e" passes and "1e5e" does not.
const TRejectCase kRejectCases[] = {
    {"Empty", "", "."},
    {"Blank", "   ", "."},
    {"Word", "abc", "."},
    {"DigitGrouping", "1,000", "."},
    {"TwoSeparators", "1.2.3", "."},
    {"TwoSigns", "+-1", "."},
    {"SpaceAfterSign", "- 1", "."},
    {"InnerSpace", "1 2", "."},
    {"LeadingTab", "\t1", "."},
    {"TrailingTab", "1\t", "."},
    {"FullWidth", "\uFF10\uFF0E\uFF15", "."},
    {"Infinity", "INF", "."},
    {"NotANumber", "NAN", "."},
    {"LowerCaseNan", "nan", "."},
    {"ExponentOnly", "e5", "."},
    {"SignOnly", "+", "."},
    {"DoubleExponent", "1e5e", "."},
    {"FractionalExponent", "1e5.5", "."},
    {"Hexadecimal", "0x10", "."},
    {"EmbeddedNul", std::string("1\0", 2), "."},
    {"PeriodUnderCommaLocale", "0.5", ","},
    {"SignAfterSpaceOnly", "+ ", "."},
};

class ParseNumberRejects : public ::testing::TestWithParam<TRejectCase> {};

TEST_P(ParseNumberRejects, WithTheConversionErrorNamingTheTextAsTyped)
{
    const std::string& text = GetParam().text;
    try {
        ParseNumber(text, GetParam().separator);
        // FAIL returns from the test, so the ReadNumber check below runs only once the exception
        // has been caught.
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Text(), text);
    }
    EXPECT_EQ(ReadNumber(text, GetParam().separator).status, TNumberStatus::NotANumber);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberRejects, ::testing::ValuesIn(kRejectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseNumber, ConversionMessageKeepsTheTextExactly)
{
    try {
        ParseNumber(" abc ");
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        // The spaces stay in the message although the parser skips them when reading a number.
        EXPECT_STREQ(e.what(), "' abc ' は浮動小数点数ではありません");
    }
}

TEST(ParseNumber, ConversionMessageIsNotCutShortByANul)
{
    try {
        // The literal is split because "\02" would be read as a single octal escape, and the
        // length 3 is given because the constructor would otherwise stop at the NUL.
        ParseNumber(std::string("1\0"
                                "2",
                                3));
        FAIL() << "accepted";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Text(), std::string("1\0"
                                        "2",
                                        3));
        // what() returns a C string, so a raw NUL would end the message there. It shows U+FFFD
        // instead, while Text() keeps the original byte.
        EXPECT_STREQ(e.what(), "'1\uFFFD2' は浮動小数点数ではありません");
    }
}

class ParseNumberOverflows : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseNumberOverflows, WithTheOverflowFault)
{
    try {
        ParseNumber(GetParam());
        FAIL() << "accepted";
    } catch (const EFloatingPointFault& e) {
        EXPECT_EQ(e.Kind(), TFaultKind::Overflow);
        EXPECT_STREQ(e.what(), "浮動小数点数のオーバーフロー");
    }
    EXPECT_EQ(ReadNumber(GetParam()).status, TNumberStatus::Overflow);
}

// Overflow depends on the rounded value, not on the exponent alone. 1.7976931348623159e308 lies
// just far enough above the largest double not to round back to it, and 0.000000000000001e324 is
// 1e309 despite its small digits.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberOverflows,
                         ::testing::Values("1e400", "-1e400", "1.7976931348623159e308", "1e99999999999999999999999",
                                           "0.000000000000001e324"));

struct TQuotingCase {
    const char* name;
    std::string text;
    // Counted in code points, not bytes: a limit of 2 keeps both characters of "電流", which take
    // six bytes.
    std::size_t maxCharacters;
    const char* quoted;
};

// Control characters and bytes that are not valid UTF-8 appear one byte at a time as \x and two
// lower-case hex digits. A valid character after a broken sequence survives: in C3 followed by
// "(", only C3 is escaped. The dots appear only when something was cut, so four characters at a
// limit of 4 stay whole.
const TQuotingCase kQuotingCases[] = {
    {"Printable", "-0.005x", kQuotedCharacters, "'-0.005x'"},
    {"Utf8",
     "I (\xC2\xB5"
     "A) 電流",
     kQuotedCharacters,
     "'I (\xC2\xB5"
     "A) 電流'"},
    {"ControlCharacters", std::string("a\0b\tc\x1B\x7F", 7), kQuotedCharacters, "'a\\x00b\\x09c\\x1b\\x7f'"},
    {"C1Control", "a\xC2\x85z", kQuotedCharacters, "'a\\xc2\\x85z'"},
    {"InvalidUtf8",
     "\xFF\xFE"
     "1\xC3(\xE2\x82",
     kQuotedCharacters, "'\\xff\\xfe1\\xc3(\\xe2\\x82'"},
    {"Overlong", "\xC0\xAF\xE0\x80\xAF", kQuotedCharacters, "'\\xc0\\xaf\\xe0\\x80\\xaf'"},
    {"Surrogate", "\xED\xA0\x80", kQuotedCharacters, "'\\xed\\xa0\\x80'"},
    {"CutAfterTheLimit", "0123456789", 4, "'0123...'"},
    {"CutCountsCodePoints", "電流電流電流", 2, "'電流...'"},
    {"ExactlyTheLimit", "0123", 4, "'0123'"},
};

class PrintableQuotedCases : public ::testing::TestWithParam<TQuotingCase> {};

TEST_P(PrintableQuotedCases, ShowsOnlyPrintableTextUpToTheLimit)
{
    EXPECT_EQ(PrintableQuoted(GetParam().text, GetParam().maxCharacters), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(Texts, PrintableQuotedCases, ::testing::ValuesIn(kQuotingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintableQuoted, GivesWhatQuotedTextGivesForShortPrintableText)
{
    // With nothing to escape or cut, both functions must agree, also for empty text and for text
    // that itself contains quotes.
    for (const char* text : {"", "abc", "1e999", "'quoted'"}) EXPECT_EQ(PrintableQuoted(text), QuotedText(text));
}

} // namespace
