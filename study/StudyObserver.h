#pragma once

#include "study/StudyRow.h"

// What a study hands its rows to. Each row is first turned into a TItem on
// the worker thread that ran its cell (a report's text of the row, say), so
// that this work is shared among the threads; the items then reach Take on
// the study's calling thread, one at a time, in study order.
template <typename TItem>
class TStudyObserver {
public:
    virtual ~TStudyObserver() = default;

    // Whether the rows carry their cells' solved points; without them a
    // row's record holds its figures only.
    virtual bool WantsPoints() const = 0;
    // On a worker thread, as soon as the row's Run has ended. Several threads
    // call it at once: it may only read what it shares with them.
    virtual TItem Prepare(TStudyRow row) const = 0;
    // On the calling thread, in study order; `count` includes this row.
    // Returning false ends the study after it.
    virtual bool Take(TItem& item, const TStudyCount& count) = 0;
    // On the calling thread, whenever it has waited kStudyTick for the next
    // row (study/RunStudy.h).
    virtual void Waiting(const TStudyCount& /*count*/) {}

protected:
    TStudyObserver() = default;
    TStudyObserver(const TStudyObserver&) = default;
    TStudyObserver& operator=(const TStudyObserver&) = default;
};
