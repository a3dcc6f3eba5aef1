/*
 * Collects calls under a mutex and runs them in batches, taking the whole pending list at once.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Debug.h"

#include <exception>
#include <string>

namespace engine {

MainThreadQueue& MainThreadQueue::Default() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> call) {
    if (!call) return;
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
}

std::size_t MainThreadQueue::PendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

std::size_t MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> calls;
    {
        const std::lock_guard lock(mutex_);
        // Only the swap is locked. The calls run unlocked, so one that posts again does not
        // deadlock and lands in the next batch.
        calls.swap(pending_);
    }
    for (const auto& call : calls) {
        try {
            call();
        } catch (const std::exception& error) {
            Debug::LogError(std::string("a call posted to the main thread failed: ") + error.what());
        } catch (...) {
            Debug::LogError("a call posted to the main thread failed");
        }
    }
    // Includes calls that threw.
    return calls.size();
}

void MainThreadQueue::Clear() {
    // Declared before the lock, so the dropped calls are destroyed after the mutex is released.
    std::vector<std::function<void()>> dropped;
    const std::lock_guard lock(mutex_);
    dropped.swap(pending_);
}

}  // namespace engine
