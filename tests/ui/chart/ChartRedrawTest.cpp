#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tests/support/DefaultRunChart.h"
#include "ui/chart/Chart.h"
#include "ui/mainchart/MainChartDesign.h"

namespace {

// Notes how many points the chart's series held at each of its paints, and
// counts the progress bar's paints.
class TPaintLog : public QObject {
public:
    TPaintLog(TChart& chart, QProgressBar& bar) : chart_(chart), bar_(bar)
    {
        chart.installEventFilter(this);
        bar.installEventFilter(this);
    }

    std::vector<int> chartPaints; // series size at each paint
    int barPaints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == &chart_) chartPaints.push_back(chart_.Series()->Count());
            if (watched == &bar_) ++barPaints;
        }
        return false;
    }

private:
    TChart& chart_;
    QProgressBar& bar_;
};

// A window like the main one: the chart and a progress bar that a Run
// repaints at once at every step.
class ChartRedraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window_);
        chart_ = new TChart;
        chart_->setFixedSize(400, 321);
        bar_ = new QProgressBar;
        bar_->setRange(0, 1800);
        layout->addWidget(chart_);
        layout->addWidget(bar_);
        ApplyMainChartDesign(*chart_);
        chart_->Series()->AddXY(-0.2, -0.004); // an earlier Run's curve
        chart_->Series()->AddXY(1.6, 0.004);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::processEvents();
        log_.emplace(*chart_, *bar_);
    }

    // The posted redraw request, then the paint it asks for.
    static void ReturnToEventLoop()
    {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // What a Run does: empty the series, then at each step move the bar,
    // repainted at once, and append the solved point. No events meanwhile.
    void Run(int points)
    {
        chart_->Series()->Clear();
        for (int i = 0; i < points; ++i) {
            bar_->setValue(i * 10);
            bar_->repaint();
            chart_->Series()->AddXY(-0.2 + i * 0.01, -0.005 + i * 0.0001);
        }
    }

    QWidget window_;
    TChart* chart_ = nullptr;
    QProgressBar* bar_ = nullptr;
    std::optional<TPaintLog> log_;
};

TEST_F(ChartRedraw, NoChartPaintWhileARunRepaintsTheProgressBar)
{
    Run(99);
    EXPECT_GT(log_->barPaints, 0);
    EXPECT_TRUE(log_->chartPaints.empty());
}

TEST_F(ChartRedraw, WholeNewCurvePaintsOnceBackInTheEventLoop)
{
    Run(99);
    ReturnToEventLoop();
    EXPECT_EQ(log_->chartPaints, std::vector<int>{99});
}

TEST_F(ChartRedraw, ClearAloneRepaintsAnEmptyChart)
{
    chart_->Series()->Clear();
    bar_->repaint();
    EXPECT_TRUE(log_->chartPaints.empty());
    ReturnToEventLoop();
    EXPECT_EQ(log_->chartPaints, std::vector<int>{0});
}

} // namespace
