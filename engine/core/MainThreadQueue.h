#pragma once
// Calls handed from worker threads to the main thread. Any thread may Post; the frame loop runs what was posted at
// the start of each frame (Scene::Frame, right after the frame time is set), in the order posted, on the main
// thread. A call posted while the queue runs waits for the next frame, so a call that posts again never spins the
// frame. A call that throws is logged as one line and the rest still run.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The queue the scene's frame runs.
    [[nodiscard]] static MainThreadQueue& Default();

    // Thread-safe.
    void Post(std::function<void()> call);
    [[nodiscard]] std::size_t PendingCount() const;

    // Main thread: runs every call posted before this began; returns how many ran.
    std::size_t RunPending();
    // Drops every pending call without running it (tests).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
