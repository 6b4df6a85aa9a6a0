#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Computes items 0 … count − 1 on `jobs` worker threads and hands each to
// `emit` on the calling thread, in index order. The contract, which every
// caller (a parameter study, a batch of fits) may rely on:
//
// - Order. `emit` receives every item exactly once, in index order, each
//   only after it and every item before it are done. `emit(i, item)` may
//   move from the item.
// - Threads. `compute` runs on the worker threads, several at once, with
//   nothing shared but its own captures, which it must only read; `emit` and
//   `idle` run on the calling thread only, one call at a time. jobs = 0
//   counts as 1; no more threads start than there are items.
// - Memory. No item is computed while `window` or more items before it wait
//   to be emitted (a window below `jobs` counts as `jobs`), so at most
//   `window` finished items wait in memory however long the run.
// - Batches. Finished items are handed over in batches: the calling thread
//   is woken once the next half window of items (or all that remain) is
//   done, and then emits every item that is ready. Workers claim items one
//   at a time and never wait for the calling thread while the window has
//   room; when it has none, the ready items go out at once. So a slow item
//   holds back no later item beyond what the order demands: the others run
//   ahead of it up to the window, and go out once it is done (with the batch
//   that completes them). Any ready item goes out at the latest `tick` after
//   the calling thread last woke, or as soon as the window fills.
// - Idle. Whenever the calling thread has waited `tick` without a whole
//   batch, it emits what is ready and then calls `idle`: an observer may
//   flush its output or redraw its progress there. Between items of a quick
//   run it is not called.
// - Ending. `emit` returning false ends the run after that item, as not
//   complete. An exception from `compute` ends the run and is rethrown here,
//   on the calling thread, after the workers have stopped; items before it
//   may have been emitted. An exception from `emit` or `idle` stops the
//   workers and passes through. Returns whether every item was emitted.
//
// The calling thread sleeps between batches and the workers only when the
// window is full, so that a run of many quick items costs few context
// switches: about one per half window of items.
template <typename TItem>
bool RunInOrder(std::size_t count, unsigned jobs, std::size_t window, const std::function<TItem(std::size_t)>& compute,
                const std::function<bool(std::size_t, TItem&)>& emit, const std::function<void()>& idle,
                std::chrono::milliseconds tick)
{
    if (jobs == 0) jobs = 1;
    if (window < jobs) window = jobs;
    const std::size_t batch = std::max<std::size_t>(window / 2, 1);

    // Item i lives in slots[i % window] from the moment its worker stores it
    // until the calling thread takes it; filled[i % window] == i + 1 says
    // that it is there. A worker may store item i only once fewer than
    // `window` items before it wait, so the slot is free by then.
    std::vector<std::optional<TItem>> slots(window);
    const std::unique_ptr<std::atomic<std::size_t>[]> filled = std::make_unique<std::atomic<std::size_t>[]>(window);
    std::atomic<std::size_t> next{0};    // the next index a worker claims
    std::atomic<std::size_t> emitted{0}; // items emitted so far
    std::atomic<bool> stop{false};
    // Who sleeps, so that the other side wakes it only then: a futex call
    // costs a system call, and a needless wake-up a context switch.
    std::atomic<bool> callerSleeps{false};
    std::atomic<unsigned> workersSleeping{0};
    std::mutex mutex;                   // guards the sleeping and `failure`
    std::condition_variable batchReady; // the calling thread sleeps on it
    std::condition_variable roomFree;   // the workers sleep on it
    std::exception_ptr failure;

    const auto ready = [&](std::size_t index) { return filled[index % window].load() == index + 1; };
    // Whether the batch from `from` is done: the next half window, or all
    // that remain. Its last item first: usually the last to be done.
    const auto batchDone = [&](std::size_t from) {
        const std::size_t end = std::min(from + batch, count);
        if (end > from && !ready(end - 1)) return false;
        for (std::size_t i = from; i + 1 < end; ++i) {
            if (!ready(i)) return false;
        }
        return true;
    };
    const auto wake = [&](std::condition_variable& sleepers) {
        // Taking the lock orders this wake after the sleeper's last look at
        // the state it waits for, or before it: never in between.
        mutex.lock();
        mutex.unlock();
        sleepers.notify_all();
    };
    const auto stopAll = [&] {
        stop.store(true);
        wake(roomFree);
        wake(batchReady);
    };

    // Claims the next index the window allows; nothing once the run is over.
    const auto claim = [&]() -> std::optional<std::size_t> {
        std::size_t index = next.load();
        for (;;) {
            if (stop.load() || index >= count) return std::nullopt;
            if (index >= emitted.load() + window) {
                std::unique_lock lock(mutex);
                workersSleeping.fetch_add(1);
                // Ready items fill the window while the calling thread sleeps
                // on a batch that a slow item holds up: they go out now.
                if (callerSleeps.load() && ready(emitted.load())) batchReady.notify_all();
                roomFree.wait(lock, [&] {
                    const std::size_t n = next.load();
                    return stop.load() || n >= count || n < emitted.load() + window;
                });
                workersSleeping.fetch_sub(1);
                index = next.load();
                continue;
            }
            if (next.compare_exchange_weak(index, index + 1)) return index;
        }
    };

    const auto work = [&] {
        while (const std::optional<std::size_t> index = claim()) {
            try {
                slots[*index % window].emplace(compute(*index));
            } catch (...) {
                {
                    const std::lock_guard lock(mutex);
                    if (!failure) failure = std::current_exception();
                }
                stopAll();
                return;
            }
            filled[*index % window].store(*index + 1);
            // The calling thread sleeps until its batch is done: wake it
            // when this item completes that batch.
            if (callerSleeps.load()) {
                const std::size_t from = emitted.load();
                if (*index >= from && *index < from + batch && batchDone(from)) wake(batchReady);
            }
        }
    };

    bool complete = true;
    {
        std::vector<std::jthread> workers;
        // Declared after the workers, so it runs first: they are told to stop
        // before they are joined, also when `emit` or `idle` throws.
        struct TStopOnExit {
            std::function<void()> stop;
            ~TStopOnExit() { stop(); }
        } stopOnExit{stopAll};
        for (unsigned j = 0; j < jobs && j < count; ++j) workers.emplace_back(work);

        bool waitedATick = false;
        for (std::size_t i = 0; i < count;) {
            if (stop.load()) {
                complete = false;
                break;
            }
            if (ready(i)) {
                TItem item = std::move(*slots[i % window]);
                slots[i % window].reset();
                const bool more = emit(i, item);
                emitted.store(++i);
                if (workersSleeping.load() > 0) wake(roomFree);
                if (!more) {
                    stop.store(true);
                    complete = false;
                    break;
                }
                continue;
            }
            if (waitedATick) {
                waitedATick = false;
                idle();
                continue;
            }
            std::unique_lock lock(mutex);
            callerSleeps.store(true);
            waitedATick = !batchReady.wait_for(
                lock, tick, [&] { return stop.load() || batchDone(i) || (workersSleeping.load() > 0 && ready(i)); });
            callerSleeps.store(false);
        }
    }
    if (failure) std::rethrow_exception(failure);
    return complete;
}
