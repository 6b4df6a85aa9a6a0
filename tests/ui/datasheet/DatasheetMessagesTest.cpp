// The window's Japanese texts of the datasheet solver's refusals: every kind
// has one of its own, written from its data with the locale's separator, and
// the unit slip the field makes most is named.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>

#include "fit/DatasheetDiagnostics.h"
#include "tests/support/JapaneseText.h"
#include "tests/support/RowName.h"
#include "ui/datasheet/DatasheetMessages.h"

namespace {

using charttest::PrintTo;

using japanesetext::HasJapanese;
using japanesetext::kComma;
using japanesetext::kPoint;

// Each refusal is built from its kind alone and the other members keep their defaults, so two
// texts can differ only through the kind.
TEST(DatasheetMessagesTest, EveryRefusalKindHasAJapaneseTextOfItsOwn)
{
    QStringList texts;
    for (const TDatasheetRefusalKind kind : kDatasheetRefusalKinds) {
        const QString written = datasheetmessages::RefusalText(TDatasheetRefusal{kind}, kPoint);
        const std::string name = "kind " + std::to_string(static_cast<int>(kind));
        EXPECT_TRUE(HasJapanese(written)) << name << ": " << written.toStdString();
        // RefusalText leaves out the closing 。 because the box text supplies it; a text that
        // carried its own would end in two.
        EXPECT_FALSE(written.endsWith(u'。')) << name << ": the dialog ends it";
        texts << written;
    }
    // Two kinds sharing one text would collapse into a single entry here and leave the list
    // shorter than the list of kinds.
    texts.removeDuplicates();
    EXPECT_EQ(static_cast<std::size_t>(texts.size()), kDatasheetRefusalKinds.size());
}

TEST(DatasheetMessagesTest, EveryEndConditionAndDatumIsNamed)
{
    QStringList ends, conditions, data;
    for (const TIdealityEnd end : kIdealityEnds) ends << datasheetmessages::IdealityEndText(end);
    // The conditions are walked by index and cast, which needs their enumerators to run from 0 to
    // kDatasheetConditionCount - 1 without gaps.
    for (std::size_t i = 0; i < kDatasheetConditionCount; ++i)
        conditions << datasheetmessages::ConditionName(static_cast<TDatasheetCondition>(i));
    for (const TDatasheetDatum datum : kDatasheetData) data << datasheetmessages::DatumName(datum);
    // The lists are visited through pointers because removeDuplicates changes them in place; the
    // count is therefore taken before it.
    for (QStringList* names : {&ends, &conditions, &data}) {
        const qsizetype count = names->size();
        // A null QString compares equal to an empty one, so this catches a name left blank in
        // either way.
        EXPECT_FALSE(names->contains(QString()));
        names->removeDuplicates();
        EXPECT_EQ(names->size(), count);
    }
}

// One refusal and a fragment its text must contain. The name becomes part of the test's name, so
// it must be unique and use only letters, digits and underscores.
struct TRefusalRow {
    const char* name;
    TDatasheetRefusal refusal;
    QString separator;
    const char* expected; // a part of the text, UTF-8
};

class DatasheetRefusalTextTest : public ::testing::TestWithParam<TRefusalRow> {};

TEST_P(DatasheetRefusalTextTest, SaysWhatTheDatasheetHolds)
{
    const TRefusalRow& row = GetParam();
    const QString text = datasheetmessages::RefusalText(row.refusal, row.separator);
    // The expected part is UTF-8 and holds Japanese and Ω, hence fromUtf8 before the search.
    EXPECT_TRUE(text.contains(QString::fromUtf8(row.expected))) << text.toStdString();
}

// βVoc of a 60-cell module, −0.35 %/K of Voc 38.3 V, typed as −0.35 V/K:
// steeper than any module, and inside the interval read in %/K.
const TDatasheetRefusal kPercentTypedAsVolts{
    .kind = TDatasheetRefusalKind::VocSlopeBelow, .value = -0.35, .other = 38.3, .limit = -0.2};
// A βVoc just below the interval, of the module's own size: no hint.
const TDatasheetRefusal kSlopeJustBelow{
    .kind = TDatasheetRefusalKind::VocSlopeBelow, .value = -0.21, .other = 38.3, .limit = -0.2};

// The rows copy kPercentTypedAsVolts, so it must stay defined above them. That row gets the hint
// because -0.35 % of 38.3 V is about -0.134 V/K, which lies above the limit of -0.2. In the
// ideality row the limit 1.7305 is shown shortened to 1.73.
const TRefusalRow kRefusalRows[] = {
    {"peakCurrentWithComma",
     {.kind = TDatasheetRefusalKind::PeakCurrentNotBelowIsc, .value = 9.5, .other = 8.81},
     kComma,
     "Imp = 9,5 A が Isc = 8,81 A より小さくありません"},
    {"notPositiveNamesTheDatum",
     {.kind = TDatasheetRefusalKind::NotPositive, .datum = TDatasheetDatum::Rsh, .value = -40},
     kPoint,
     "Rsh = -40 Ω です"},
    {"idealityAboveItsEnd",
     {.kind = TDatasheetRefusalKind::IdealityAbove, .value = 2.5, .limit = 1.7305, .end = TIdealityEnd::ShuntInfinite},
     kPoint,
     "上限 1.73 を超えています (それより大きい n では Rsh が負になります)"},
    {"percentTypedAsVoltsNamesTheUnit", kPercentTypedAsVolts, kPoint, "-0.35 %/K と読めば範囲内です"},
    {"notReproducedNamesTheCondition",
     {.kind = TDatasheetRefusalKind::NotReproduced, .value = 3e-8, .condition = TDatasheetCondition::PeakPowerSlope},
     kPoint,
     "Vmp での dP/dV を相対誤差 3e-08"},
};
INSTANTIATE_TEST_SUITE_P(Rows, DatasheetRefusalTextTest, ::testing::ValuesIn(kRefusalRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Read as a percentage, -0.21 would also land above the limit, at about -0.080 V/K. That alone
// must not bring the hint: the typed value has to be steeper than a module's own slope as well.
TEST(DatasheetMessagesTest, ASlopeOfTheModulesOwnSizeGetsNoUnitHint)
{
    EXPECT_FALSE(datasheetmessages::RefusalText(kSlopeJustBelow, kPoint).contains(QStringLiteral("%/K と読めば")));
}

TEST(DatasheetMessagesTest, TheBoxTextSaysWhatFailedThenWhy)
{
    const QString text = datasheetmessages::CannotSolveText({.kind = TDatasheetRefusalKind::NoFifthDatum}, kPoint);
    // The fixed first line ends in a newline, and the refusal's own text follows it with the 。
    // added.
    EXPECT_TRUE(text.startsWith(QStringLiteral("データシートからセルの値を求められませんでした。\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("のいずれかが必要です。")));
}

} // namespace
