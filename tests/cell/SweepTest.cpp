#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cell/FloatingPointFault.h"
#include "cell/Sweep.h"
#include "cell/search/LiteralWalk.h"
#include "numbertext/NumberText.h"
#include "tests/support/RecordingListener.h"
#include "tests/support/ReferenceCells.h"

namespace {

constexpr const TCellParameters& kDefaults = kDefaultCell;

std::string Text(const std::optional<double>& v) { return v ? FormatResult(*v) : ""; }

class SweepTable : public ::testing::TestWithParam<TReferenceCell> {};

TEST_P(SweepTable, FiguresMatchTheReferenceTexts)
{
    const TReferenceCell& row = GetParam();
    TRecordingListener l;
    RunSweep(row.p, l);

    EXPECT_EQ(l.points.size(), row.points);
    ASSERT_FALSE(l.points.empty());
    EXPECT_NEAR(l.points.back().V, row.lastV, 1e-9);
    EXPECT_EQ(l.progress.size(), 180u);
    EXPECT_EQ(l.progress.back(), 1790);
    EXPECT_EQ(Text(l.voc), row.figures[0]);
    EXPECT_EQ(Text(l.isc), row.figures[1]);
    EXPECT_EQ(Text(l.pmax), row.figures[2]);
    EXPECT_EQ(Text(l.fillFactor), row.figures[3]);
    EXPECT_EQ(Text(l.efficiency), row.figures[4]);
    EXPECT_EQ(Text(l.roc), row.figures[5]);
    EXPECT_EQ(Text(l.rsc), row.figures[6]);
}

INSTANTIATE_TEST_SUITE_P(Reference, SweepTable, ::testing::ValuesIn(kReferenceTable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Names of the notifications between two progress reports, i.e. one voltage.
std::vector<std::vector<std::string>> StepsOf(const TRecordingListener& l)
{
    std::vector<std::vector<std::string>> steps;
    for (const auto& e : l.events) {
        if (e.name == "Progress") steps.emplace_back();
        if (!steps.empty()) steps.back().push_back(e.name);
    }
    return steps;
}

TEST(SweepVoltages, AreAccumulatedAndReportedAsProgress)
{
    TRecordingListener l;
    RunSweep(kDefaults, l);
    ASSERT_EQ(l.progress.size(), 180u);
    for (std::size_t i = 0; i < l.progress.size(); ++i) EXPECT_EQ(l.progress[i], static_cast<int>(10 * i));

    // The 21st voltage is the accumulated rounding error, not 0, so it counts as V > 0.
    ASSERT_GT(l.points.size(), 21u);
    EXPECT_GT(l.points[20].V, 0.0);
    EXPECT_LT(l.points[20].V, 1e-16);
    EXPECT_NEAR(l.points[20].V, 3.1e-17, 0.1e-17);
    EXPECT_NEAR(l.points.front().I, -0.005003, 5e-7);
    EXPECT_NEAR(l.points.back().V, 0.78, 1e-12);
    EXPECT_NEAR(l.points.back().I, 0.0097, 1e-4);
    for (std::size_t i = 1; i < l.points.size(); ++i) {
        EXPECT_GT(l.points[i].V, l.points[i - 1].V);
        EXPECT_GE(l.points[i].I, l.points[i - 1].I);
    }
}

// The list of the sweep's voltages that other programs use is the sweep's own,
// bit for bit: the voltages of a Run that solves every one (n = 2, T = 350 K).
TEST(SweepVoltages, AreListedBitForBitAsTheSweepVisitsThem)
{
    TRecordingListener l;
    RunSweep({0.5, 1e-13, 0.01, 10, 50000, 2, 350}, l);
    const std::vector<double> voltages = SweepVoltages();
    ASSERT_EQ(l.points.size(), 180u);
    ASSERT_EQ(voltages.size(), 180u);
    for (std::size_t i = 0; i < voltages.size(); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(voltages[i]), std::bit_cast<std::uint64_t>(l.points[i].V)) << i;
    }
}

TEST(SweepNotifications, ComeInOrderAndOnceWhereRequired)
{
    TRecordingListener l;
    RunSweep(kDefaults, l);
    EXPECT_EQ(l.Count("Voc"), 1);
    EXPECT_EQ(l.Count("Isc"), 1);
    EXPECT_EQ(l.Count("FillFactor"), 1);
    EXPECT_EQ(l.events.back().name, "FillFactor");
    EXPECT_EQ(l.Count("Point"), 99);
    EXPECT_EQ(l.Count("Pmax"), 99);
    EXPECT_EQ(l.Count("Efficiency"), 99);

    const auto steps = StepsOf(l);
    ASSERT_EQ(steps.size(), 180u);
    // First voltage: nothing but the point and the running power figures.
    EXPECT_EQ(steps[0], (std::vector<std::string>{"Progress", "Point", "Pmax", "Efficiency"}));
    // 21st voltage (just above 0 V): Isc, then Rsc from Q− at the 20th.
    EXPECT_EQ(steps[20], (std::vector<std::string>{"Progress", "Point", "Isc", "Rsc", "Pmax", "Efficiency"}));
    // 0.66 V: the first positive current gives Voc, then Roc.
    EXPECT_EQ(steps[86], (std::vector<std::string>{"Progress", "Point", "Voc", "Roc", "Rsc", "Pmax", "Efficiency"}));
    // Beyond 0.78 V every search runs into the bound: progress only.
    for (std::size_t i = 99; i < 179; ++i) EXPECT_EQ(steps[i], std::vector<std::string>{"Progress"}) << i;
    EXPECT_EQ(steps[179], (std::vector<std::string>{"Progress", "FillFactor"}));
}

TEST(SweepNotifications, EqualShortCircuitCurrentsGiveNoRsc)
{
    TCellParameters p = kDefaults;
    p.Rsh = 1e9;
    TRecordingListener l;
    RunSweep(p, l);
    EXPECT_EQ(l.Count("Rsc"), 0);
    EXPECT_EQ(l.points[19].I, l.points[20].I);
}

TEST(SweepNotifications, NoPositiveCurrentGivesNoVocRocOrFillFactor)
{
    TCellParameters p = kDefaults;
    p.Jph = 1; // 0.5 A of photocurrent: the walk never gets near the curve
    p.Jo = 1e-30;
    p.Rsh = 1e9;
    p.S = 1e-2;
    TRecordingListener l;
    RunSweep(p, l);
    ASSERT_FALSE(l.points.empty());
    EXPECT_EQ(l.Count("Voc"), 0);
    EXPECT_EQ(l.Count("Roc"), 0);
    EXPECT_EQ(l.Count("FillFactor"), 0);
    EXPECT_EQ(l.Count("Isc"), 1);
}

struct TSweepFaultCase {
    const char* name;
    TCellParameters p;
    TFaultKind kind;
};

const TSweepFaultCase kSweepFaults[] = {
    {"JoZeroRs1e5", {0.5, 0, 0.01, 100000, 50000, 1, 300}, TFaultKind::InvalidOperation},
    {"T1em310", {0.5, 1e-13, 0.01, 10, 50000, 1, 1e-310}, TFaultKind::DivisionByZero},
    {"T1em297Rs1e10", {0.5, 1e-13, 0.01, 1e10, 50000, 1, 1e-297}, TFaultKind::Overflow},
    // 0.1 W/cm^2 on a 5e-324 cm^2 cell underflows to no incident power
    {"SSmallestDenormal", {5e-324, 1e-13, 1e300, 10, 50000, 1, 300}, TFaultKind::DivisionByZero},
};

class SweepFault : public ::testing::TestWithParam<TSweepFaultCase> {};

TEST_P(SweepFault, EndsTheSweepWithItsKindAfterTheFirstProgress)
{
    TRecordingListener l;
    try {
        RunSweep(GetParam().p, l);
        FAIL() << "no fault";
    } catch (const EFloatingPointFault& e) {
        EXPECT_EQ(e.Kind(), GetParam().kind);
    }
    // What was reported before the fault stands.
    EXPECT_EQ(l.progress, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepFault, ::testing::ValuesIn(kSweepFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
