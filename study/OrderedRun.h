#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Computes items 0 … count − 1 on `jobs` threads and hands each to `emit` on
// the calling thread in index order, as soon as it and every item before it
// are done. No thread runs more than `window` items ahead of the last one
// emitted, so at most `window` finished items wait in memory however long the
// run. `compute` is called on the worker threads with nothing shared but its
// own captures, which it must only read. `emit` returning false ends the run
// after that item, as not complete; `idle` is called on the calling thread whenever it has
// waited `tick` for the next item. An exception from `compute` ends the run
// and is rethrown here, on the calling thread. Returns whether every item was
// emitted.
template <typename TItem>
bool RunInOrder(std::size_t count, unsigned jobs, std::size_t window, const std::function<TItem(std::size_t)>& compute,
                const std::function<bool(std::size_t, TItem&)>& emit, const std::function<void()>& idle,
                std::chrono::milliseconds tick)
{
    if (jobs == 0) jobs = 1;
    if (window < jobs) window = jobs;

    std::mutex mutex;
    std::condition_variable itemDone;                // the calling thread waits on it
    std::condition_variable slotFree;                // the workers wait on it
    std::vector<std::optional<TItem>> slots(window); // item i in slots[i % window]
    std::size_t next = 0;                            // the next item to hand to a worker
    std::size_t emitted = 0;                         // items emitted so far
    bool stop = false;
    std::exception_ptr failure;

    const auto work = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                slotFree.wait(lock, [&] { return stop || next >= count || next < emitted + window; });
                if (stop || next >= count) return;
                index = next++;
            }
            std::optional<TItem> item;
            std::exception_ptr error;
            try {
                item.emplace(compute(index));
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard lock(mutex);
                if (error) {
                    if (!failure) failure = error;
                    stop = true;
                } else {
                    slots[index % window] = std::move(item);
                }
            }
            itemDone.notify_one();
            if (error) {
                slotFree.notify_all();
                return;
            }
        }
    };

    const auto stopAll = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        slotFree.notify_all();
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

        for (std::size_t i = 0; i < count; ++i) {
            std::optional<TItem> item;
            {
                std::unique_lock lock(mutex);
                while (!stop && !slots[i % window]) {
                    if (itemDone.wait_for(lock, tick) == std::cv_status::timeout) {
                        lock.unlock();
                        idle();
                        lock.lock();
                    }
                }
                if (stop) {
                    complete = false;
                    break;
                }
                item = std::move(slots[i % window]);
                slots[i % window].reset();
            }
            const bool more = emit(i, *item);
            {
                std::lock_guard lock(mutex);
                emitted = i + 1;
                stop = stop || !more;
            }
            slotFree.notify_all();
            if (!more) {
                complete = false;
                break;
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
    return complete;
}
