#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "study/OrderedRun.h"

namespace {

using namespace std::chrono_literals;

// Early items take longest, so that later ones are always done first.
std::size_t SlowEarly(std::size_t index, std::size_t count)
{
    std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - index)));
    return index * index;
}

TEST(OrderedRun, EmitsEveryItemInIndexOrderWhateverFinishesFirst)
{
    constexpr std::size_t kCount = 120;
    for (const unsigned jobs : {1u, 2u, 4u, 9u}) {
        std::vector<std::size_t> emitted;
        const bool complete = RunInOrder<std::size_t>(
            kCount, jobs, 16, [](std::size_t i) { return SlowEarly(i, kCount); },
            [&](std::size_t i, std::size_t& item) {
                EXPECT_EQ(item, i * i);
                emitted.push_back(i);
                return true;
            },
            [] {}, 1ms);
        EXPECT_TRUE(complete);
        ASSERT_EQ(emitted.size(), kCount) << jobs;
        for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(emitted[i], i) << jobs;
    }
}

// Each item at a multiple of the window waits until the window's other items
// after it are done, which they can be only if the threads run ahead of it;
// the window then is full, and no item beyond it may start until the waiting
// one is emitted. Decided by the latches alone, not by how the threads are
// scheduled.
TEST(OrderedRun, RunsAheadUpToTheWindowAndNeverFurther)
{
    constexpr std::size_t kWindow = 8;
    constexpr std::size_t kBlocks = 30;
    constexpr std::size_t kCount = kWindow * kBlocks;
    std::vector<std::unique_ptr<std::latch>> othersDone;
    for (std::size_t b = 0; b < kBlocks; ++b) othersDone.push_back(std::make_unique<std::latch>(kWindow - 1));
    std::atomic<std::size_t> emitted{0};
    std::atomic<std::size_t> furthestAhead{0};
    const bool complete = RunInOrder<int>(
        kCount, 4, kWindow,
        [&](std::size_t i) {
            const std::size_t ahead = i + 1 - emitted.load();
            for (std::size_t seen = furthestAhead.load();
                 ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead);) {}
            std::latch& block = *othersDone[i / kWindow];
            if (i % kWindow == 0)
                block.wait();
            else
                block.count_down();
            return 0;
        },
        [&](std::size_t i, int&) {
            emitted = i + 1;
            return true;
        },
        [] {}, 1ms);
    EXPECT_TRUE(complete);
    EXPECT_EQ(emitted.load(), kCount);
    EXPECT_EQ(furthestAhead.load(), kWindow);
}

// One slow item among quick ones, and a tick too long to help: the other
// thread runs ahead of it up to the window, and the items it finished go
// out once the slow one is done, without waiting for more than the batch
// that follows them. The slow item waits until the window's items after it
// are done (the others ran ahead); every item beyond the window and the next
// batch (half a window) waits until the window's last item is emitted.
// Each wait is bounded, so that a run that needs more ends instead of
// hanging, and fails.
TEST(OrderedRun, ASlowItemHoldsBackLaterItemsNoLongerThanTheOrderDemands)
{
    constexpr std::size_t kCount = 120;
    constexpr std::size_t kWindow = 16;
    constexpr std::size_t kSlow = 21;
    constexpr std::size_t kLastInWindow = kSlow + kWindow - 1;
    constexpr std::size_t kFreeAfterIt = kLastInWindow + kWindow / 2;
    constexpr auto kBound = 60s;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> done(kCount, false);
    std::size_t emittedCount = 0;
    bool slowWaitedInVain = false, laterWaitedInVain = false;
    std::vector<std::size_t> emitted;

    const bool complete = RunInOrder<std::size_t>(
        kCount, 2, kWindow,
        [&](std::size_t i) {
            std::unique_lock lock(mutex);
            if (i == kSlow) {
                slowWaitedInVain = !changed.wait_for(lock, kBound, [&] {
                    for (std::size_t j = kSlow + 1; j <= kLastInWindow; ++j) {
                        if (!done[j]) return false;
                    }
                    return true;
                });
            } else if (i > kFreeAfterIt) {
                laterWaitedInVain =
                    laterWaitedInVain || !changed.wait_for(lock, kBound, [&] { return emittedCount > kLastInWindow; });
            }
            done[i] = true;
            changed.notify_all();
            return i;
        },
        [&](std::size_t i, std::size_t& item) {
            EXPECT_EQ(item, i);
            emitted.push_back(i);
            const std::lock_guard lock(mutex);
            emittedCount = i + 1;
            changed.notify_all();
            return true;
        },
        [] {}, std::chrono::milliseconds(std::chrono::hours(1)));

    EXPECT_TRUE(complete);
    EXPECT_FALSE(slowWaitedInVain) << "the other thread could not run ahead of the slow item up to the window";
    EXPECT_FALSE(laterWaitedInVain) << "the items after the slow one did not go out when it was done";
    ASSERT_EQ(emitted.size(), kCount);
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(emitted[i], i);
}

TEST(OrderedRun, AFailingEmitEndsTheRunAfterIt)
{
    std::vector<std::size_t> emitted;
    const bool complete = RunInOrder<int>(
        1000, 3, 8, [](std::size_t) { return 0; },
        [&](std::size_t i, int&) {
            emitted.push_back(i);
            return i < 5;
        },
        [] {}, 1ms);
    EXPECT_FALSE(complete);
    EXPECT_EQ(emitted, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
}

TEST(OrderedRun, AnExceptionOfAComputationReachesTheCaller)
{
    std::vector<std::size_t> emitted;
    const auto run = [&] {
        RunInOrder<int>(
            1000, 4, 16,
            [](std::size_t i) {
                if (i == 40) throw std::runtime_error("item 40");
                return 0;
            },
            [&](std::size_t i, int&) {
                emitted.push_back(i);
                return true;
            },
            [] {}, 1ms);
    };
    EXPECT_THROW(run(), std::runtime_error);
    ASSERT_LE(emitted.size(), 40u);
    for (std::size_t i = 0; i < emitted.size(); ++i) EXPECT_EQ(emitted[i], i);
}

// Item 0 is done only after idle has been called twice: the run can end only
// if idle is called while the calling thread waits. The wait for the calls is
// bounded against a hang, and a run that never called idle fails instead.
TEST(OrderedRun, CallsIdleWhileWaitingForASlowItem)
{
    std::mutex mutex;
    std::condition_variable called;
    int idles = 0;
    RunInOrder<int>(
        2, 2, 4,
        [&](std::size_t i) {
            std::unique_lock lock(mutex);
            if (i == 0) called.wait_for(lock, 60s, [&] { return idles >= 2; });
            return 0;
        },
        [](std::size_t, int&) { return true; },
        [&] {
            {
                const std::lock_guard lock(mutex);
                ++idles;
            }
            called.notify_all();
        },
        1ms);
    const std::lock_guard lock(mutex);
    EXPECT_GE(idles, 2);
}

} // namespace
