#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cell/Sweep.h"
#include "cell/SweepRecord.h"
#include "cell/exact/ExactCell.h"
#include "cell/exact/KeyPoints.h"
#include "tests/support/ReferenceCells.h"
#include "tests/support/RowName.h"

// The reference cells, which live in the global namespace, by name in test
// listings.
using charttest::PrintTo;

namespace {

// The designed Run's walk accepts a current whose residual lies within
// 5e-8 A; the residual falls by at least 1 A per ampere of current, so the
// accepted current lies within 5e-8 A of the true root, give or take the
// rounding of a double residual.
constexpr double kWalkTolerance = 5e-8 + 1e-12;

class DesignedRunBesideTheExactCurve : public ::testing::TestWithParam<TReferenceCell> {};

TEST_P(DesignedRunBesideTheExactCurve, EverySolvedPointLiesWithinTheWalksToleranceOfTheExactCurrent)
{
    TSweepRecord record;
    RunSweep(GetParam().p, record);
    ASSERT_EQ(record.Points().size(), GetParam().points);
    for (const TSweepRecord::TPoint& point : record.Points()) {
        EXPECT_NEAR(point.I, ExactCurrent(GetParam().p, point.V), kWalkTolerance) << "V=" << point.V;
    }
}

// The grid's Voc is the first solved voltage with a positive current and
// the last point below zero current lies before it, so the exact Voc lies
// between the two; the grid's Isc is the walk's current just above 0 V.
TEST_P(DesignedRunBesideTheExactCurve, ExactVocAndIscAgreeWithTheGridsFigures)
{
    const TCellParameters& p = GetParam().p;
    TSweepRecord record;
    RunSweep(p, record);
    std::optional<double> lastBelowZero;
    for (const TSweepRecord::TPoint& point : record.Points()) {
        if (point.I < 0) lastBelowZero = point.V;
    }
    const std::optional<double>& gridVoc = record.Figure(TFigure::Voc);
    const std::optional<double>& gridIsc = record.Figure(TFigure::Isc);
    ASSERT_TRUE(lastBelowZero && gridVoc && gridIsc);

    const TKeyPoints exact = ExactKeyPoints(p);
    ASSERT_TRUE(exact.Voc && exact.Isc);
    EXPECT_GT(*exact.Voc, *lastBelowZero);
    EXPECT_LE(*exact.Voc, *gridVoc);
    EXPECT_NEAR(*exact.Isc, *gridIsc, kWalkTolerance);
}

INSTANTIATE_TEST_SUITE_P(ReferenceCells, DesignedRunBesideTheExactCurve, ::testing::ValuesIn(kReferenceTable),
                         [](const auto& info) { return std::string(info.param.name); });

// The default cell as the window shows it: Voc 0.66 V on the 0.01 V grid,
// so the exact Voc lies in (0.65, 0.66] V; Isc 0.004999 A, six digits of
// 0.004999 to 0.005 A.
TEST(DefaultCellExactly, VocLiesBelowTheGridVocAndIscMatchesTheDesignedFigure)
{
    const TKeyPoints exact = ExactKeyPoints(kDefaultCell);
    ASSERT_TRUE(exact.Voc && exact.Isc);
    EXPECT_GT(*exact.Voc, 0.65);
    EXPECT_LE(*exact.Voc, 0.66);
    EXPECT_GE(*exact.Isc, 0.004999);
    EXPECT_LE(*exact.Isc, 0.005);
}

} // namespace
