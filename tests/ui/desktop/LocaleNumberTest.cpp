// Numbers written with "." shown with the locale's decimal separator.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include "tests/support/RowName.h"
#include "ui/desktop/LocaleNumber.h"

namespace {

using charttest::PrintTo;

// The text is kept as std::string so that one row can feed both overloads, converted to QString
// for the second.
struct TSeparatorRow {
    const char* name;
    std::string text;
    QString separator;
    QString shown;
};

// Signs, exponents, tabs and line breaks must come through unchanged; only the points are
// replaced. The Arabic separator U+066B does not fit in one Latin-1 byte, so it would be lost if
// the result passed through such a string.
const TSeparatorRow kSeparatorRows[] = {
    {"PointStaysAPoint", "-1.25e-10", QStringLiteral("."), QStringLiteral("-1.25e-10")},
    {"GermanComma", "-1.25e-10", QStringLiteral(","), QStringLiteral("-1,25e-10")},
    {"ArabicSeparatorOutsideLatin1", "0.5", QStringLiteral("\u066B"), QStringLiteral("0\u066B5")},
    {"EveryNumberOfATable", "V\tI\n0.5\t-0.0049\n", QStringLiteral(","), QStringLiteral("V\tI\n0,5\t-0,0049\n")},
    {"WholeNumberUntouched", "300", QStringLiteral(","), QStringLiteral("300")},
};

class LocaleNumber : public testing::TestWithParam<TSeparatorRow> {};

// Both calls must give the same result, so a change to one overload has to be made in the other.
TEST_P(LocaleNumber, EveryPointBecomesTheSeparatorFromEitherKindOfString)
{
    const TSeparatorRow& row = GetParam();
    EXPECT_EQ(localenumber::WithSeparator(row.text, row.separator), row.shown);
    EXPECT_EQ(localenumber::WithSeparator(QString::fromStdString(row.text), row.separator), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Texts, LocaleNumber, testing::ValuesIn(kSeparatorRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
