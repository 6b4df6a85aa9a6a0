// A study's rows as data, before any text: each cell's row reaches the
// observer once, in study order, as the cell's own Run left it, whatever the
// threads do; prepared away from the calling thread; with points only when
// asked; the observer's false ends the study.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "cell/CellRun.h"
#include "cell/ParameterFields.h"
#include "cell/SweepRecord.h"
#include "cell/exact/ExactRun.h"
#include "numbertext/ParameterText.h"
#include "study/ParameterStudy.h"
#include "study/RunStudy.h"
#include "study/StudyModel.h"

namespace {

// The study of the given parameter texts (field, text), the others at their defaults.
TParameterStudy StudyOf(const std::vector<std::pair<std::size_t, std::string>>& texts)
{
    TParameterTexts all = DefaultParameterTexts();
    for (const auto& [field, text] : texts) all[field] = text;
    return std::get<TParameterStudy>(TParameterStudy::Read(all));
}

// Invalid cells (Rsh = 0, n = 3), ones that fault at once (T = 1e-310) or in
// mid-sweep (Jo = 0 with Rs = 3500), and ordinary ones: cells that take very
// different times, so that threads finish out of order.
TParameterStudy MixedStudy()
{
    return StudyOf({{1, "1e-13,0"}, {3, "0,10,3500"}, {4, "0,1e6"}, {5, "1,3"}, {6, "1e-310,300"}});
}

std::vector<std::uint64_t> Bits(const TCellParameters& p)
{
    std::vector<std::uint64_t> bits;
    for (const double value : ParameterValues(p)) bits.push_back(std::bit_cast<std::uint64_t>(value));
    return bits;
}

std::vector<std::uint64_t> PointBits(const TSweepRecord& record)
{
    std::vector<std::uint64_t> bits;
    for (const TSweepRecord::TPoint& p : record.Points()) {
        bits.push_back(std::bit_cast<std::uint64_t>(p.V));
        bits.push_back(std::bit_cast<std::uint64_t>(p.I));
    }
    return bits;
}

// Keeps every row and count as they come, and which threads prepared rows.
class TRecordingObserver : public TStudyObserver<TStudyRow> {
public:
    explicit TRecordingObserver(bool points, std::size_t stopAfter = std::numeric_limits<std::size_t>::max())
        : points_(points), stopAfter_(stopAfter)
    {
    }

    bool WantsPoints() const override { return points_; }

    TStudyRow Prepare(TStudyRow row) const override
    {
        std::lock_guard lock(mutex_);
        preparers_.insert(std::this_thread::get_id());
        return row;
    }

    bool Take(TStudyRow& row, const TStudyCount& count) override
    {
        rows.push_back(std::move(row));
        counts.push_back(count);
        return rows.size() < stopAfter_;
    }

    bool PreparedOn(std::thread::id thread) const
    {
        std::lock_guard lock(mutex_);
        return preparers_.count(thread) > 0;
    }

    std::vector<TStudyRow> rows;
    std::vector<TStudyCount> counts;

private:
    bool points_;
    std::size_t stopAfter_;
    mutable std::mutex mutex_;
    mutable std::set<std::thread::id> preparers_;
};

TEST(RunStudy, HandsEachCellsOwnRunOnceInStudyOrderWhateverTheThreads)
{
    const TParameterStudy study = MixedStudy();
    const std::size_t cells = study.CellCount();
    ASSERT_EQ(cells, 48u);
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        TRecordingObserver observer(true);
        const TStudyCount end = RunStudy(study, jobs, observer);
        ASSERT_EQ(observer.rows.size(), cells);
        EXPECT_FALSE(observer.PreparedOn(std::this_thread::get_id())) << "rows are prepared on the worker threads";

        std::size_t failed = 0;
        for (std::size_t i = 0; i < cells; ++i) {
            const TStudyRow& row = observer.rows[i];
            EXPECT_EQ(row.index, i);
            EXPECT_EQ(Bits(row.parameters), Bits(study.Cell(i))) << i;
            TSweepRecord alone;
            const std::optional<TCellFailure> failure = RunCell(study.Cell(i), alone);
            ASSERT_EQ(row.failure.has_value(), failure.has_value()) << i;
            if (failure) {
                EXPECT_EQ(row.failure->kind, failure->kind) << i;
                EXPECT_EQ(row.failure->message, failure->message) << i;
            }
            for (const TFigure figure : kFigures) EXPECT_EQ(row.record.Figure(figure), alone.Figure(figure)) << i;
            EXPECT_EQ(PointBits(row.record), PointBits(alone)) << i;
            failed += failure ? 1 : 0;
            EXPECT_EQ(observer.counts[i].total, cells);
            EXPECT_EQ(observer.counts[i].done, i + 1);
            EXPECT_EQ(observer.counts[i].failed, failed) << i;
        }
        // Each kind of failure is among them, a fault in mid-sweep with its points.
        EXPECT_GT(failed, 0u);
        EXPECT_LT(failed, cells);
        EXPECT_EQ(end.total, cells);
        EXPECT_EQ(end.done, cells);
        EXPECT_EQ(end.failed, failed);
    }
}

TEST(RunStudy, CarriesPointsOnlyWhenAsked)
{
    const TParameterStudy study = MixedStudy();
    TRecordingObserver with(true), without(false);
    RunStudy(study, 2, with);
    RunStudy(study, 2, without);
    ASSERT_EQ(with.rows.size(), study.CellCount());
    ASSERT_EQ(without.rows.size(), study.CellCount());
    std::size_t withPoints = 0;
    for (std::size_t i = 0; i < study.CellCount(); ++i) {
        EXPECT_TRUE(without.rows[i].record.Points().empty()) << i;
        for (const TFigure figure : kFigures) {
            EXPECT_EQ(without.rows[i].record.Figure(figure), with.rows[i].record.Figure(figure)) << i;
        }
        withPoints += with.rows[i].record.Points().empty() ? 0 : 1;
    }
    EXPECT_GT(withPoints, 0u);
}

TEST(RunStudy, EndsAfterTheRowTheObserverRefuses)
{
    const TParameterStudy study = MixedStudy();
    TRecordingObserver observer(false, 5);
    const TStudyCount end = RunStudy(study, 3, observer);
    EXPECT_EQ(observer.rows.size(), 5u);
    EXPECT_EQ(end.done, 5u);
    EXPECT_EQ(end.total, study.CellCount());
}

// Takes the first row slowly and measures meanwhile how far the threads run
// ahead of the rows taken.
class TSlowObserver : public TStudyObserver<std::size_t> {
public:
    TSlowObserver(bool points, std::chrono::milliseconds firstTake) : points_(points), firstTake_(firstTake) {}

    bool WantsPoints() const override { return points_; }
    std::size_t Prepare(TStudyRow) const override { return ++prepared_; }
    bool Take(std::size_t&, const TStudyCount& count) override
    {
        if (count.done == 1) std::this_thread::sleep_for(firstTake_);
        mostAhead = std::max(mostAhead, prepared_.load() - (count.done - 1));
        return true;
    }
    std::size_t mostAhead = 0;

private:
    bool points_;
    std::chrono::milliseconds firstTake_;
    mutable std::atomic<std::size_t> prepared_{0};
};

// Rows the observer has not yet taken wait in memory: at most
// kStudyRowsAheadPerJob per thread of them, even while the observer is slow
// and every cell is quick (invalid cells end at validation).
TEST(RunStudy, NoThreadRunsMoreThanItsRowsAheadOfTheLastRowTaken)
{
    const TParameterStudy study = StudyOf({{3, "0:1:2000"}, {4, "0"}});
    constexpr unsigned kJobs = 2;

    TSlowObserver observer(false, std::chrono::milliseconds(300));

    const TStudyCount end = RunStudy(study, kJobs, observer);
    EXPECT_EQ(end.done, 2000u);
    EXPECT_EQ(end.failed, 2000u);
    EXPECT_LE(observer.mostAhead, kStudyRowsAheadPerJob * kJobs);
}

// With the exact model the rows hold the model's own run of each cell: its
// figures, its points at the model's voltages only when asked for, or the
// rule it breaks; the window's record stays empty.
TEST(RunStudy, RunsTheExactModelOfTheModuleAsked)
{
    const TParameterStudy study = MixedStudy();
    TStudyModel model;
    model.exact = true;
    model.cells = 3;
    model.voltages = {0, 0.5, 1.2, 2.1};
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points);
        TRecordingObserver observer(points);
        const TStudyCount end = RunStudy(study, 2, observer, model);
        ASSERT_EQ(observer.rows.size(), study.CellCount());
        std::size_t failed = 0;
        for (std::size_t i = 0; i < study.CellCount(); ++i) {
            const TStudyRow& row = observer.rows[i];
            TExactRecord alone;
            const std::optional<TCellFailure> failure =
                RunExactCell(study.Cell(i), 3, points ? model.voltages : std::vector<double>{}, alone);
            ASSERT_EQ(row.failure.has_value(), failure.has_value()) << i;
            if (failure) {
                EXPECT_EQ(row.failure->kind, TCellFailureKind::Invalid) << i;
                EXPECT_EQ(row.failure->message, failure->message) << i;
            }
            failed += failure ? 1 : 0;
            EXPECT_EQ(row.exact.figures.Voc, alone.figures.Voc) << i;
            EXPECT_EQ(row.exact.figures.Isc, alone.figures.Isc) << i;
            EXPECT_EQ(row.exact.figures.Pmax, alone.figures.Pmax) << i;
            EXPECT_EQ(row.exact.figures.u, alone.figures.u) << i;
            ASSERT_EQ(row.exact.points.size(), alone.points.size()) << i;
            for (std::size_t p = 0; p < alone.points.size(); ++p) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(row.exact.points[p].I),
                          std::bit_cast<std::uint64_t>(alone.points[p].I));
            }
            EXPECT_EQ(row.exact.points.empty(), !points || failure) << i;
            EXPECT_TRUE(row.record.Points().empty()) << i;
            for (const TFigure figure : kFigures) EXPECT_FALSE(row.record.Figure(figure)) << i;
        }
        // Rsh = 0 (24 cells) and T = 1e-310 (12 more) are out of the model's
        // range; n = 3 and the cells that fault in the window's Run are in it.
        EXPECT_EQ(failed, 36u);
        EXPECT_EQ(end.failed, failed);
    }
}

// Rows of many points wait in fewer numbers: with more than half of
// kStudyPointsAheadPerJob points a row, one a thread.
TEST(RunStudy, RowsOfManyPointsWaitOneAThread)
{
    const TParameterStudy study = StudyOf({{3, "0:1:40"}});
    constexpr unsigned kJobs = 2;
    TStudyModel model;
    model.exact = true;
    model.voltages.assign(kStudyPointsAheadPerJob / 2 + 1, 0.5);

    TSlowObserver observer(true, std::chrono::milliseconds(100));

    const TStudyCount end = RunStudy(study, kJobs, observer, model);
    EXPECT_EQ(end.done, 40u);
    EXPECT_EQ(end.failed, 0u);
    EXPECT_LE(observer.mostAhead, kJobs);
    EXPECT_EQ(StudyRowsAheadPerJob(180), kStudyRowsAheadPerJob) << "the window's Run keeps all its rows";
}

// While the next row is slow, the calling thread tells the observer, which
// may flush what it wrote or redraw its progress.
TEST(RunStudy, TellsTheObserverHowFarItIsWhileItWaits)
{
    const TParameterStudy study = StudyOf({{3, "0,10,20"}});

    class TWaitingObserver : public TStudyObserver<std::size_t> {
    public:
        bool WantsPoints() const override { return false; }
        std::size_t Prepare(TStudyRow row) const override
        {
            if (row.index == 1) std::this_thread::sleep_for(4 * kStudyTick);
            return row.index;
        }
        bool Take(std::size_t&, const TStudyCount&) override { return true; }
        void Waiting(const TStudyCount& count) override { waits.push_back(count); }
        std::vector<TStudyCount> waits;
    } observer;

    RunStudy(study, 1, observer);
    bool waitedForTheSecond = false;
    for (const TStudyCount& count : observer.waits) {
        EXPECT_EQ(count.total, 3u);
        EXPECT_LE(count.done, 2u);
        waitedForTheSecond = waitedForTheSecond || count.done == 1;
    }
    EXPECT_TRUE(waitedForTheSecond);
}

} // namespace
