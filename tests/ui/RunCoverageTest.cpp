// A Run's blank result fields that its search's 0.01 A bound left blank say
// so in their tooltips; the designed texts stay as they are.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/RunCoverage.h"

namespace {

using charttest::PrintTo;

// A Run as the listener hears it: each voltage's point or none, then the
// figures it reported.
struct TCoverageCase {
    const char* name;
    std::vector<std::optional<TSweepRecord::TPoint>> voltages; // in sweep order; nothing: no point
    std::set<TFigure> reported;
    std::set<TFigure> expected;
};

using P = TSweepRecord::TPoint;
constexpr auto kNone = std::nullopt;
const std::set<TFigure> kAll(kFigures.begin(), kFigures.end());

std::set<TFigure> AllBut(std::set<TFigure> missing)
{
    std::set<TFigure> figures;
    for (TFigure f : kFigures)
        if (!missing.contains(f)) figures.insert(f);
    return figures;
}

const TCoverageCase kCoverageCases[] = {
    {"EveryVoltageSolved", {P{-0.1, -0.005}, P{0.0, -0.005}, P{0.7, 0.001}}, AllBut({TFigure::Rsc}), {}},
    // A 0.76 A cell: its current passes 0 A and 0.01 A between two voltages.
    {"CurrentPassesTheBoundAfterTheLastPoint",
     {kNone, P{-0.01, -0.76}, P{0.01, -0.76}, P{0.57, -0.03}, kNone, kNone},
     AllBut({TFigure::Voc, TFigure::FF, TFigure::Roc}),
     {TFigure::Voc, TFigure::FF, TFigure::Roc}},
    {"NoPointAboveZeroVolts",
     {P{-0.2, -2}, P{-0.1, -1.9}, kNone, kNone},
     {TFigure::Pmax, TFigure::u},
     {TFigure::Voc, TFigure::Isc, TFigure::FF, TFigure::Roc, TFigure::Rsc}},
    {"NoPointAtAll", {kNone, kNone, kNone}, {}, kAll},
    // Rsc of two equal short-circuit currents is its own rule's blank.
    {"EqualShortCircuitCurrentsInAnIncompleteRun",
     {P{-0.01, -0.005}, P{0.01, -0.005}, P{0.66, 0.0001}, kNone},
     AllBut({TFigure::Rsc}),
     {}},
    // Voc beyond the last voltage, the points stopping only at the start.
    {"VocBeyondTheSweepIsNoBoundsBlank",
     {kNone, P{0.0, -0.005}, P{1.59, -0.001}},
     AllBut({TFigure::Voc, TFigure::FF, TFigure::Roc}),
     {}},
    // Only positive currents after a start without points: P− is missing.
    {"NoNegativeCurrentAfterAStartWithoutPoints",
     {kNone, P{0.0, 0.001}, P{0.1, 0.002}},
     AllBut({TFigure::Roc, TFigure::Rsc}),
     {TFigure::Roc, TFigure::Rsc}},
};

class RunBlanks : public ::testing::TestWithParam<TCoverageCase> {};

TEST_P(RunBlanks, AreTheBoundsWhereTheFiguresRulesNeededAPoint)
{
    const TCoverageCase& c = GetParam();
    TSweepRecord record;
    TRunCoverage coverage;
    for (const auto& point : c.voltages) {
        coverage.OnVoltage();
        if (!point) continue;
        record.OnPoint(point->V, point->I);
        coverage.OnPoint();
    }
    for (TFigure f : c.reported) record.OnFigure(f, 1);
    const std::vector<TFigure> blanked = FiguresBlankedBySearchBound(record, coverage);
    EXPECT_EQ(std::set<TFigure>(blanked.begin(), blanked.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Coverage, RunBlanks, ::testing::ValuesIn(kCoverageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The published 57 mm silicon cell's fitted values (about 0.76 A).
const std::array<const char*, 7> kLargeCell = {"25.5", "1.25e-8", "0.02992", "0.0364", "53.7", "1.48", "306.15"};

TEST(RunBlankTips, SayWhyAndWhereTheExactFiguresAreAndGoWithTheNextRunOrClear)
{
    TForm1 form;
    for (std::size_t i = 0; i < kLargeCell.size(); ++i) InputFields(form)[i]->setText(QString::fromUtf8(kLargeCell[i]));
    EXPECT_TRUE(PressRun(form).empty());
    const std::array<QLineEdit*, 7> results = ResultFields(form);
    // Voc, FF and Roc blank as designed; the others written.
    for (const TFigure figure : kFigures) {
        QLineEdit* field = results[FigureIndex(figure)];
        const bool blanked = figure == TFigure::Voc || figure == TFigure::FF || figure == TFigure::Roc;
        SCOPED_TRACE(std::string(LabelOf(figure).name));
        EXPECT_EQ(field->text() == QStringLiteral(" "), blanked) << "the designed texts";
        if (!blanked) {
            EXPECT_TRUE(field->toolTip().isEmpty());
            continue;
        }
        const QString tip = field->toolTip();
        EXPECT_EQ(tip, SearchBoundToolTip(figure));
        EXPECT_TRUE(tip.contains(QStringLiteral("0.01 A")));
        EXPECT_TRUE(tip.contains(QString::fromLatin1(LabelOf(figure).name.data())));
        EXPECT_TRUE(tip.contains(QStringLiteral("フィットの結果")));
        EXPECT_TRUE(tip.contains(QStringLiteral("lumetta-sweep --exact")));
    }

    form.Button2Click();
    for (QLineEdit* field : results) EXPECT_TRUE(field->toolTip().isEmpty()) << "after クリア";
    EXPECT_TRUE(PressRun(form).empty());
    EXPECT_FALSE(results[FigureIndex(TFigure::Voc)]->toolTip().isEmpty());
    for (std::size_t i = 0; i < kLargeCell.size(); ++i)
        InputFields(form)[i]->setText(QString::fromUtf8(kReferenceTable[0].inputs[i]));
    EXPECT_TRUE(PressRun(form).empty());
    for (QLineEdit* field : results) EXPECT_TRUE(field->toolTip().isEmpty()) << "after the default Run";
}

TEST(RunBlankTips, ARunRefusedOrFaultedExplainsNothingMore)
{
    TForm1 form;
    for (std::size_t i = 0; i < kLargeCell.size(); ++i) InputFields(form)[i]->setText(QString::fromUtf8(kLargeCell[i]));
    EXPECT_TRUE(PressRun(form).empty());
    form.Edit5->setText(QStringLiteral("0")); // Rsh エラー
    EXPECT_EQ(PressRun(form).size(), 1u);
    for (QLineEdit* field : ResultFields(form)) EXPECT_TRUE(field->toolTip().isEmpty());
}

} // namespace
