/*
 * Drives a chart with simulated mouse events and checks the axis ranges and menu requests that
 * result. Each test starts from the shown default chart, works out the ranges it expects, drags or
 * clicks, then reads the axes back. Positions mostly come from plot_, a copy of the layout's plot
 * rectangle taken in SetUp, so a test that needs exact pixels after a zoom must fetch it again.
 * Left drags zoom or restore, right drags pan, and a right click without movement asks for the
 * context menu.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/DefaultRunChart.h"
#include "tests/support/RowName.h"
#include "ui/chart/Chart.h"

namespace {

using charttest::PrintTo;

struct TRanges {
    double xMin, xMax, yMin, yMax;
};

// In the field order of TRanges: -0.2 to 1.6 V across, -0.01 to 0.005 A upward. A restore must end
// at these values.
constexpr TRanges kDesign{-0.2, 1.6, -0.01, 0.005};

// The chart of the main window, shown, with the default curve.
class ChartMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeDefaultRunChart(chart_);
        chart_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart_));
        plot_ = chart_.Layout().plot;
    }

    TRanges Ranges() const
    {
        return {chart_.BottomAxis().Minimum(), chart_.BottomAxis().Maximum(), chart_.LeftAxis().Minimum(),
                chart_.LeftAxis().Maximum()};
    }

    void Drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(&chart_, button, {}, from);
        QTest::mouseMove(&chart_, (from + to) / 2);
        QTest::mouseMove(&chart_, to);
        QTest::mouseRelease(&chart_, button, {}, to);
    }

    // The value of a pixel, from the frame's edges and the ranges before the
    // drag: the left column is the minimum voltage, the bottom row the
    // minimum current.
    double VoltageAt(const TRanges& r, int x) const
    {
        // QRect::right() is the last column inside the rectangle, so the divisor counts steps
        // between columns: with 401 columns it is 400, and left + 200 is the middle of the range.
        return r.xMin + (x - plot_.left()) * (r.xMax - r.xMin) / (plot_.right() - plot_.left());
    }
    double CurrentAt(const TRanges& r, int y) const
    {
        // Pixel rows grow downward while current grows upward, so the distance is taken from the
        // bottom.
        return r.yMin + (plot_.bottom() - y) * (r.yMax - r.yMin) / (plot_.bottom() - plot_.top());
    }

    void ExpectRanges(const TRanges& actual, const TRanges& expected)
    {
        // The tolerances scale with the expected span, so one check serves both wide and zoomed
        // views: at the design ranges they are 1.8e-9 V and 1.5e-11 A.
        const double xTol = (expected.xMax - expected.xMin) * 1e-9, yTol = (expected.yMax - expected.yMin) * 1e-9;
        EXPECT_NEAR(actual.xMin, expected.xMin, xTol);
        EXPECT_NEAR(actual.xMax, expected.xMax, xTol);
        EXPECT_NEAR(actual.yMin, expected.yMin, yTol);
        EXPECT_NEAR(actual.yMax, expected.yMax, yTol);
    }

    // A zoom to a rectangle well inside the plot.
    void Zoom() { Drag(Qt::LeftButton, plot_.topLeft() + QPoint(40, 30), plot_.topLeft() + QPoint(200, 150)); }

    TChart chart_;
    QRect plot_;
};

TEST_F(ChartMouse, DragDownRightZoomsBothAxesToTheRectangle)
{
    const QPoint from = plot_.topLeft() + QPoint(60, 40), to = from + QPoint(120, 90);
    Drag(Qt::LeftButton, from, to);
    // The lower pixel row is the smaller current, so to.y() gives the minimum and from.y() the
    // maximum.
    ExpectRanges(Ranges(), {VoltageAt(kDesign, from.x()), VoltageAt(kDesign, to.x()), CurrentAt(kDesign, to.y()),
                            CurrentAt(kDesign, from.y())});
}

struct TLeftDragRow {
    const char* name;
    int dx, dy;
    bool zooms;
};

// A drag zooms when it goes right and down by more than 16 px both ways: 17 by 17 zooms, 16 either
// way restores, and so do the other three directions.
const TLeftDragRow kLeftDrags[] = {
    {"DownRight17By17", 17, 17, true}, {"DownRight16Across", 16, 60, false}, {"DownRight16Down", 60, 16, false},
    {"UpLeft", -60, -60, false},       {"UpRight", 60, -60, false},          {"DownLeft", -60, 60, false},
};

class ChartLeftDrag : public ChartMouse, public ::testing::WithParamInterface<TLeftDragRow> {};

TEST_P(ChartLeftDrag, AfterAZoomZoomsAgainOrRestoresTheDesignRanges)
{
    // Without a zoom first, a restore could not be told from a drag that did nothing.
    Zoom();
    const TRanges zoomed = Ranges();
    plot_ = chart_.Layout().plot; // the zoomed view's labels may widen the left axis
    const QPoint from = plot_.center();
    const QPoint to = from + QPoint(GetParam().dx, GetParam().dy);
    Drag(Qt::LeftButton, from, to);
    if (GetParam().zooms) {
        ExpectRanges(Ranges(), {VoltageAt(zoomed, from.x()), VoltageAt(zoomed, to.x()), CurrentAt(zoomed, to.y()),
                                CurrentAt(zoomed, from.y())});
    } else {
        ExpectRanges(Ranges(), kDesign);
    }
}

INSTANTIATE_TEST_SUITE_P(ChartMouse, ChartLeftDrag, ::testing::ValuesIn(kLeftDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartMouse, RestoreGoesBackToTheRangesBeforeTheFirstZoomOrPan)
{
    // The pan comes first, so the ranges to return to must be saved before a pan too; the one
    // up-left drag at the end undoes all four steps.
    Drag(Qt::RightButton, plot_.center(), plot_.center() + QPoint(30, 20));
    Zoom();
    Zoom();
    Drag(Qt::RightButton, plot_.center(), plot_.center() - QPoint(50, 10));
    Drag(Qt::LeftButton, plot_.center(), plot_.center() - QPoint(30, 30));
    ExpectRanges(Ranges(), kDesign);
}

TEST_F(ChartMouse, RightDragPansTheValueUnderThePointerAlong)
{
    const QPoint from = plot_.center(), to = from + QPoint(30, 20);
    Drag(Qt::RightButton, from, to);
    // The value under the press must end up under the release, so both ends shift by the value at
    // from less the value at to, and the spans stay the same.
    const double dV = VoltageAt(kDesign, from.x()) - VoltageAt(kDesign, to.x());
    const double dI = CurrentAt(kDesign, from.y()) - CurrentAt(kDesign, to.y());
    ExpectRanges(Ranges(), {kDesign.xMin + dV, kDesign.xMax + dV, kDesign.yMin + dI, kDesign.yMax + dI});
    EXPECT_LT(dV, 0); // dragged right: lower voltages come into view
    EXPECT_GT(dI, 0); // dragged down: higher currents come into view
}

TEST_F(ChartMouse, ClickWithoutMovingKeepsTheZoom)
{
    Zoom();
    const TRanges zoomed = Ranges();
    // A press and release on one pixel does not count as a short drag, which would restore the
    // design ranges.
    QTest::mouseClick(&chart_, Qt::LeftButton, {}, plot_.center());
    ExpectRanges(Ranges(), zoomed);
}

TEST_F(ChartMouse, ZoomAndPanSurviveClearAndNewPoints)
{
    Zoom();
    Drag(Qt::RightButton, plot_.center(), plot_.center() + QPoint(10, 10));
    const TRanges view = Ranges();
    chart_.Series()->Clear();
    AddDefaultCurve(*chart_.Series());
    QApplication::processEvents();
    ExpectRanges(Ranges(), view);
}

// ---- the context menu's click -----------------------------------------------------

struct TRightClickCase {
    const char* name;
    QPoint at; // from the plot's centre; far off means the chart's margin
    bool drag;
    bool asksForMenu;
};

class ChartRightClick : public ChartMouse, public ::testing::WithParamInterface<TRightClickCase> {};

TEST_P(ChartRightClick, WithoutMovementAsksForTheMenuAndDoesNotPan)
{
    const TRightClickCase& row = GetParam();
    QSignalSpy asked(&chart_, &TChart::ContextMenuRequested);
    // Exactly (-1, -1) stands for the margin and becomes widget pixel (3, 3); another offset is
    // added to the plot's centre.
    const QPoint from = row.at == QPoint(-1, -1) ? QPoint(3, 3) : plot_.center() + row.at;
    if (row.drag) {
        Drag(Qt::RightButton, from, from + QPoint(12, 8));
    } else {
        QTest::mouseClick(&chart_, Qt::RightButton, {}, from);
    }
    // An assertion, since at(0) below needs a recorded signal.
    ASSERT_EQ(asked.count(), row.asksForMenu ? 1 : 0);
    if (row.asksForMenu) {
        EXPECT_EQ(asked.at(0).at(0).toPoint(), from);
        ExpectRanges(Ranges(), kDesign);
    }
}

const TRightClickCase kRightClicks[] = {
    {"ClickOnThePlot", {0, 0}, false, true},
    {"ClickInTheMargin", {-1, -1}, false, true},
    {"DragOnThePlot", {0, 0}, true, false},
    {"DragFromTheMargin", {-1, -1}, true, false},
};

INSTANTIATE_TEST_SUITE_P(ChartMouse, ChartRightClick, ::testing::ValuesIn(kRightClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChartMouse, RightDragBackToItsStartPansThereAndBackWithoutAMenu)
{
    QSignalSpy asked(&chart_, &TChart::ContextMenuRequested);
    const QPoint from = plot_.center();
    // The events are sent one by one because Drag moves through the midpoint of its ends, which
    // here would be the start itself, so the pointer would never leave it.
    QTest::mousePress(&chart_, Qt::RightButton, {}, from);
    QTest::mouseMove(&chart_, from + QPoint(20, 0));
    QTest::mouseMove(&chart_, from);
    QTest::mouseRelease(&chart_, Qt::RightButton, {}, from);
    EXPECT_EQ(asked.count(), 0);
    ExpectRanges(Ranges(), kDesign);
}

TEST_F(ChartMouse, LeftClickAsksForNoMenu)
{
    QSignalSpy asked(&chart_, &TChart::ContextMenuRequested);
    QTest::mouseClick(&chart_, Qt::LeftButton, {}, plot_.center());
    EXPECT_EQ(asked.count(), 0);
}

// ---- robustness -------------------------------------------------------------------

bool IsRange(double minimum, double maximum)
{
    // The order test alone would let -infinity to infinity pass.
    return std::isfinite(minimum) && std::isfinite(maximum) && minimum < maximum;
}

TEST_F(ChartMouse, ZoomingOnStopsAtTheSmallestRangeAndStillPaints)
{
    // Each drag of 20 px is just long enough to zoom and keeps 20 / (width - 1) of the span, so
    // without a lower limit the two ends would soon meet in a double.
    for (int i = 0; i < 80; ++i) {
        Drag(Qt::LeftButton, plot_.center(), plot_.center() + QPoint(20, 20));
        plot_ = chart_.Layout().plot; // labels of a tiny range may widen the left axis
    }
    const TRanges r = Ranges();
    ASSERT_TRUE(IsRange(r.xMin, r.xMax));
    ASSERT_TRUE(IsRange(r.yMin, r.yMax));
    // Shows that the zooms really went on, rather than one of them restoring the 1.8 V span.
    EXPECT_LT(r.xMax - r.xMin, 1e-12);
    EXPECT_FALSE(chart_.grab().isNull());
}

TEST_F(ChartMouse, PanningFarOffStaysFiniteAndStillPaints)
{
    for (int i = 0; i < 60; ++i) {
        Drag(Qt::RightButton, plot_.center(), plot_.center() + QPoint(-100000, 100000));
        // An empty plot has no usable centre to drag from, so the last good rectangle is kept.
        plot_ = chart_.Layout().plot.isEmpty() ? plot_ : chart_.Layout().plot;
    }
    const TRanges r = Ranges();
    EXPECT_TRUE(IsRange(r.xMin, r.xMax));
    EXPECT_TRUE(IsRange(r.yMin, r.yMax));
    EXPECT_GT(r.xMin, 1e3);
    EXPECT_FALSE(chart_.grab().isNull());
}

} // namespace
