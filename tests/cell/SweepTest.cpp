#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "cell/FloatingPointFault.h"
#include "cell/LiteralWalk.h"
#include "cell/Sweep.h"
#include "tests/cell/RecordingListener.h"
#include "ui/NumberText.h"

namespace {

constexpr TCellParameters kDefaults{0.5, 1e-13, 0.01, 10, 50000, 1, 300};

std::string Text(const std::optional<double>& v) { return v ? FormatResult(*v) : "not reported"; }

struct TTableRow {
    const char* name;
    TCellParameters p;
    std::size_t points;
    double lastV; // approximate, to 1e-9
    const char *voc, *isc, *pmax, *ff, *u, *roc, *rsc;
};

const TTableRow kTable[] = {
    {"Defaults", kDefaults, 99, 0.78, "0.66", "0.004999", "0.002512", "0.761417", "5.0244", "15.18649", "50000"},
    {"RsZero", {0.5, 1e-13, 0.01, 0, 50000, 1, 300}, 89, 0.68,
     "0.66", "0.005", "0.002737", "0.829426", "5.474257", "5.145515", "47619.047619"},
    {"RshHuge", {0.5, 1e-13, 0.01, 10, 1e9, 1, 300}, 99, 0.78,
     "0.66", "0.005", "0.002518", "0.762958", "5.035562", "15.177962", "not reported"},
    {"N2T350", {0.5, 1e-13, 0.01, 10, 50000, 2, 350}, 180, 1.59,
     "1.53", "0.004999", "0.006142", "0.803076", "12.284722", "22.48252", "50000"},
    {"Jph002Rs50", {0.5, 1e-13, 0.02, 50, 50000, 1, 300}, 107, 1.17,
     "0.69", "0.009978", "0.002095", "0.304302", "4.19018", "52.579921", "2518.891688"},
};

class SweepTable : public ::testing::TestWithParam<TTableRow> {};

TEST_P(SweepTable, FiguresMatchTheReferenceTexts)
{
    const TTableRow& row = GetParam();
    TRecordingListener l;
    RunSweep(row.p, l);

    EXPECT_EQ(l.points.size(), row.points);
    ASSERT_FALSE(l.points.empty());
    EXPECT_NEAR(l.points.back().V, row.lastV, 1e-9);
    EXPECT_EQ(l.progress.size(), 180u);
    EXPECT_EQ(l.progress.back(), 1790);
    EXPECT_EQ(Text(l.voc), row.voc);
    EXPECT_EQ(Text(l.isc), row.isc);
    EXPECT_EQ(Text(l.pmax), row.pmax);
    EXPECT_EQ(Text(l.fillFactor), row.ff);
    EXPECT_EQ(Text(l.efficiency), row.u);
    EXPECT_EQ(Text(l.roc), row.roc);
    EXPECT_EQ(Text(l.rsc), row.rsc);
}

INSTANTIATE_TEST_SUITE_P(Reference, SweepTable, ::testing::ValuesIn(kTable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
