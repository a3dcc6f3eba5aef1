/*
 * Checks that calls posted from any thread run later on the thread that drives the frames. Two
 * tests post to the shared Default() queue and let Scene::Frame run it; the third calls RunPending
 * on a queue of its own.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

class MainThreadQueueTest : public ::testing::Test {
protected:
    // The default queue outlives the test. The reposting test leaves a call in it that refers to
    // dead locals, and a later frame would run it.
    ~MainThreadQueueTest() override { MainThreadQueue::Default().Clear(); }
};

TEST_F(MainThreadQueueTest, WorkersPostAndTheFrameRunsTheCallsOnTheMainThread) {
    Scene scene;
    constexpr int workers = 4;
    constexpr int callsEach = 250;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> seen(workers);  // touched on the main thread only
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        // The loop changes w, so it is captured by value; the references hold because the threads
        // are joined and the calls run before the locals go.
        threads.emplace_back([&, w] {
            for (int i = 0; i < callsEach; ++i) {
                MainThreadQueue::Default().Post([&, w, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[static_cast<std::size_t>(w)].push_back(i);
                });
            }
        });
    }
    // Joining first makes the count exact: 4 workers with 250 calls each leave 1000 pending.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(MainThreadQueue::Default().PendingCount(), std::size_t{workers * callsEach});
    for (const auto& calls : seen) EXPECT_TRUE(calls.empty()) << "nothing runs before the frame";

    scene.Frame(1.0f / 60);
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& calls : seen) {
        ASSERT_EQ(calls.size(), std::size_t{callsEach});
        for (int i = 0; i < callsEach; ++i) EXPECT_EQ(calls[static_cast<std::size_t>(i)], i) << "one worker's order";
    }
    EXPECT_EQ(MainThreadQueue::Default().PendingCount(), 0u);
}

TEST_F(MainThreadQueueTest, ACallPostedWhileRunningWaitsForTheNextFrame) {
    Scene scene;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        MainThreadQueue::Default().Post(again);
    };
    MainThreadQueue::Default().Post(again);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(runs, 2);
}

TEST_F(MainThreadQueueTest, AFailingCallIsLoggedAndTheOthersStillRun) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([] { throw std::runtime_error("broken"); });
    queue.Post([&] { ++runs; });
    const int errorsBefore = Debug::ErrorCount();
    {
        Debug::ScopedSilence silence;
        // The count covers calls taken from the queue, the throwing one included: 2 here, although
        // runs only reaches 1.
        EXPECT_EQ(queue.RunPending(), 2u);
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Debug::ErrorCount(), errorsBefore + 1);
}

}  // namespace
}  // namespace engine
