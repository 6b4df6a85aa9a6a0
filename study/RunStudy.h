#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "study/OrderedRun.h"
#include "study/ParameterStudy.h"
#include "study/StudyObserver.h"
#include "study/StudyRow.h"

// Finished rows that may wait for a slow predecessor, per thread: what
// bounds a study's memory however many cells it has.
inline constexpr std::size_t kStudyRowsAheadPerJob = 64;
// The longest the calling thread waits for the next row before it tells the
// observer so (TStudyObserver::Waiting), which may then flush its output or
// redraw its progress.
inline constexpr std::chrono::milliseconds kStudyTick{100};

// Cell `index` of `study` run as the window's Run runs it, as its row; with
// its solved points only when `points`. Touches nothing but its arguments,
// so cells may run on any thread.
TStudyRow RunStudyCell(const TParameterStudy& study, std::size_t index, bool points);

// Runs every cell of `study` on `jobs` threads (0 counts as 1) and hands each
// row to `observer`: prepared on the thread that ran it, taken on this one in
// study order, as soon as it and every row before it are done. No thread
// runs more than kStudyRowsAheadPerJob rows per thread ahead of the last row
// taken. A cell's failure is in its row and never stops the study; the
// observer's false does. Returns the count at the end: the rows taken, the
// one the observer ended the study on included. An exception from the
// observer ends the study and passes through.
template <typename TItem>
TStudyCount RunStudy(const TParameterStudy& study, unsigned jobs, TStudyObserver<TItem>& observer)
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
    const std::function<TFinished(std::size_t)> run = [&study, &shared, points](std::size_t index) {
        TStudyRow row = RunStudyCell(study, index, points);
        const bool failed = row.failure.has_value();
        return TFinished{shared.Prepare(std::move(row)), failed};
    };
    const std::function<bool(std::size_t, TFinished&)> take = [&](std::size_t index, TFinished& finished) {
        count.done = index + 1;
        count.failed += finished.failed ? 1 : 0;
        return observer.Take(finished.item, count);
    };
    const std::function<void()> waiting = [&] { observer.Waiting(count); };
    RunInOrder(count.total, jobs, kStudyRowsAheadPerJob * jobs, run, take, waiting, kStudyTick);
    return count;
}
