#include "engine/tasks/task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {
namespace {

struct TaskModes : ::testing::TestWithParam<TaskMode> {
    Tasks tasks{GetParam()};
};

// Both modes give the same results: the value, shared by copies and asked for
// again; what the work threw, to every caller.
TEST_P(TaskModes, GiveTheWorksResultOrItsError) {
    Task<std::string> word = tasks.Start([] { return std::string("vault"); });
    Task<std::string> copy = word;
    EXPECT_EQ(copy.Get(), "vault");
    EXPECT_TRUE(word.Ready());
    EXPECT_EQ(&word.Get(), &copy.Get());

    Task<int> failing = tasks.Start([]() -> int { throw std::runtime_error("no such file"); });
    for (int ask = 0; ask < 2; ++ask) {
        try {
            failing.Get();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "no such file");
        }
    }
    EXPECT_TRUE(failing.Ready());
}

// Polling until ready ends in both modes: a frame loop's way of waiting.
TEST_P(TaskModes, APolledTaskBecomesReady) {
    Task<int> sum = tasks.Start([] {
        int s = 0;
        for (int i = 1; i <= 100; ++i) s += i;
        return s;
    });
    int polls = 0;
    while (!sum.Ready() && polls < 100000) {
        ++polls;
        std::this_thread::yield();
    }
    EXPECT_EQ(sum.Get(), 5050);
    EXPECT_EQ(Task<int>::Done(7).Get(), 7);
    EXPECT_TRUE(Task<int>::Done(7).Ready());
}

INSTANTIATE_TEST_SUITE_P(Modes, TaskModes, ::testing::Values(TaskMode::Threads, TaskMode::Deferred),
                         [](const auto& row) {
                             return row.param == TaskMode::Threads ? "Threads" : "Deferred";
                         });

// Threads start at once, on another thread, whether or not anyone asks.
TEST(TaskThreads, RunOnAThreadOfTheirOwnFromTheStart) {
    std::atomic<bool> ran{false};
    Task<std::thread::id> where = Tasks(TaskMode::Threads).Start([&ran] {
        ran = true;
        return std::this_thread::get_id();
    });
    for (int i = 0; i < 100000 && !ran; ++i) std::this_thread::yield();
    EXPECT_TRUE(ran);
    EXPECT_NE(where.Get(), std::this_thread::get_id());
}

// Deferred work waits for the first poll or wait, then runs once, on the thread
// that asks; work nobody asked for is dropped unrun.
TEST(TaskDeferred, RunsOnceOnTheThreadThatAsksFirst) {
    int runs = 0;
    Tasks deferred(TaskMode::Deferred);
    Task<std::thread::id> where = deferred.Start([&runs] {
        ++runs;
        return std::this_thread::get_id();
    });
    EXPECT_EQ(runs, 0);
    where.Wait();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(where.Ready());
    EXPECT_EQ(where.Get(), std::this_thread::get_id());
    where.Get();
    EXPECT_EQ(runs, 1);
    {
        Task<int> unasked = deferred.Start([&runs] { return ++runs; });
    }
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace engine
