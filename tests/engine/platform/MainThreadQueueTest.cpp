// Work posted from other threads runs on the main thread at the next frame's input step, in the
// order posted, and work posted while draining waits for the frame after.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "support/TestRuntime.h"

namespace {

// Posts work to the queue and checks when, where and in what order it runs. As part of a runtime
// the queue is drained by the frame; on its own it is drained by calling drain. Posting only
// stores the work, so counters and lists the work touches stay unchanged until then.
TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnTheNextFrameOnTheMainThread) {
    auto rt = test::makeRuntime("");
    auto* queue = rt->add(std::make_unique<eng::MainThreadQueue>());
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    std::atomic<bool> offMain{false};

    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue->post([&, i] {
                if (std::this_thread::get_id() != mainThread) offMain = true;
                ran.push_back(i);
            });
    });
    // Joining first means all three posts are finished, so the checks below cannot pass merely
    // because the worker was late.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "posting must not run anything";
    EXPECT_EQ(queue->pending(), 3u);

    test::runFrames(*rt, 1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(offMain);
    EXPECT_EQ(queue->pending(), 0u);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheFollowingFrame) {
    auto rt = test::makeRuntime("");
    auto* queue = rt->add(std::make_unique<eng::MainThreadQueue>());
    int second = 0;
    // The outer work runs in the first frame and posts the inner one, which must not join the
    // drain already under way.
    queue->post([&] { queue->post([&] { ++second; }); });
    test::runFrames(*rt, 1);
    EXPECT_EQ(second, 0);
    test::runFrames(*rt, 1);
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueueTest, ManyThreadsPostingAtOnceLoseNothing) {
    eng::MainThreadQueue queue;
    constexpr int kThreads = 8, kEach = 500;
    // A plain int is enough: the threads only post, and the increments all run in drain on this
    // thread, 8 * 500 = 4000 of them.
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) queue.post([&] { ++count; });
        });
    for (auto& t : threads) t.join();
    queue.drain();
    EXPECT_EQ(count, kThreads * kEach);
}

}  // namespace
