#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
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

TEST(OrderedRun, NeverHoldsMoreThanTheWindowAheadOfTheLastEmitted)
{
    constexpr std::size_t kCount = 300;
    constexpr std::size_t kWindow = 8;
    std::atomic<std::size_t> emitted{0};
    std::atomic<std::size_t> furthestAhead{0};
    RunInOrder<int>(
        kCount, 4, kWindow,
        [&](std::size_t i) {
            const std::size_t ahead = i + 1 - emitted.load();
            for (std::size_t seen = furthestAhead.load(); ahead > seen && !furthestAhead.compare_exchange_weak(seen, ahead);) {
            }
            if (i % 50 == 0) std::this_thread::sleep_for(2ms); // a slow item holds the others back
            return 0;
        },
        [&](std::size_t i, int&) {
            emitted = i + 1;
            return true;
        },
        [] {}, 1ms);
    EXPECT_EQ(emitted.load(), kCount);
    EXPECT_LE(furthestAhead.load(), kWindow);
    EXPECT_GE(furthestAhead.load(), 2u); // the threads did run ahead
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

TEST(OrderedRun, CallsIdleWhileWaitingForASlowItem)
{
    int idles = 0;
    RunInOrder<int>(
        2, 2, 4,
        [](std::size_t i) {
            if (i == 0) std::this_thread::sleep_for(60ms);
            return 0;
        },
        [](std::size_t, int&) { return true; }, [&] { ++idles; }, 5ms);
    EXPECT_GE(idles, 2);
}

} // namespace
