#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>

#include "cell/Sweep.h"
#include "study/OrderedRun.h"
#include "study/ParameterStudy.h"
#include "study/StudyModel.h"
#include "study/StudyObserver.h"
#include "study/StudyRow.h"

// Finished rows that may wait for a slow predecessor, per thread: what
// bounds a study's memory however many cells it has.
inline constexpr std::size_t kStudyRowsAheadPerJob = 64;
// The points those rows may hold, per thread: rows of many points (the exact
// model at many voltages) may wait in fewer numbers, down to one a thread.
// The window's Run gives at most 180 points a row, which keeps all 64.
inline constexpr std::size_t kStudyPointsAheadPerJob = 16384;

// The rows a thread may run ahead when each row carries `pointsPerRow` points.
constexpr std::size_t StudyRowsAheadPerJob(std::size_t pointsPerRow)
{
    return std::clamp<std::size_t>(kStudyPointsAheadPerJob / std::max<std::size_t>(pointsPerRow, 1), 1,
                                   kStudyRowsAheadPerJob);
}
// The longest the calling thread waits for the next row before it tells the
// observer so (TStudyObserver::Waiting), which may then flush its output or
// redraw its progress.
inline constexpr std::chrono::milliseconds kStudyTick{100};

// Cell `index` of `study` run as the window's Run runs it, or by the exact
// model as `model` says, as its row; with its points only when `points`.
// Touches nothing but its arguments, so cells may run on any thread.
TStudyRow RunStudyCell(const TParameterStudy& study, std::size_t index, bool points, const TStudyModel& model = {});

// Runs every cell of `study` on `jobs` threads (0 counts as 1), as `model`
// says, and hands each row to `observer`: prepared on the thread that ran
// it, taken on this one in study order, in batches as RunInOrder hands them
// over (study/OrderedRun.h). No thread runs more than StudyRowsAheadPerJob
// rows per thread ahead of the last row taken. A cell's failure is in its
// row and never stops the study; the observer's false does. Returns the
// count at the end: the rows taken, the one the observer ended the study on
// included. An exception from the observer ends the study and passes
// through.
template <typename TItem>
TStudyCount RunStudy(const TParameterStudy& study, unsigned jobs, TStudyObserver<TItem>& observer,
                     const TStudyModel& model = {})
{
    struct TFinished {
        TItem item;
        bool failed;
    };
    if (jobs == 0) jobs = 1;
    TStudyCount count;
    count.total = study.CellCount();
    const bool points = observer.WantsPoints();
    const TStudyObserver<TItem>& shared = observer;
    const std::function<TFinished(std::size_t)> run = [&study, &shared, &model, points](std::size_t index) {
        TStudyRow row = RunStudyCell(study, index, points, model);
        const bool failed = row.failure.has_value();
        return TFinished{shared.Prepare(std::move(row)), failed};
    };
    const std::function<bool(std::size_t, TFinished&)> take = [&](std::size_t index, TFinished& finished) {
        count.done = index + 1;
        count.failed += finished.failed ? 1 : 0;
        return observer.Take(finished.item, count);
    };
    const std::function<void()> waiting = [&] { observer.Waiting(count); };
    // The window's Run solves at most one point a voltage of its sweep.
    const std::size_t pointsPerRow = !points ? 0 : model.exact ? model.voltages.size() : SweepVoltages().size();
    RunInOrder(count.total, jobs, StudyRowsAheadPerJob(pointsPerRow) * jobs, run, take, waiting, kStudyTick);
    return count;
}
