/*
 * Passes notification requests from the callers to one worker thread, the only place where
 * libnotify is used. Show queues a request and returns; Run takes them one at a time, tries each
 * once and counts the outcome. The queue, busy_ and stopping_ are guarded by mutex_, while the two
 * counters are atomic so they can be read without it.
 */
#include "engine/services/DesktopNotifier.h"

#include "engine/core/Debug.h"

#include <libnotify/notify.h>

#include <chrono>

namespace engine {

DesktopNotifier::DesktopNotifier(std::string appName) : appName_(std::move(appName)), worker_([this] { Run(); }) {}

DesktopNotifier::~DesktopNotifier() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        // Emptying the queue under the same lock as the flag leaves the worker at most the request
        // it already holds, which the join waits for.
        requests_.clear();
    }
    wake_.notify_one();
    worker_.join();
}

void DesktopNotifier::Show(const std::string& title, const std::string& text, const std::string& icon) {
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back({title, text, icon});
    }
    wake_.notify_one();
}

bool DesktopNotifier::WaitUntilIdle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return requests_.empty() && !busy_; });
}

void DesktopNotifier::Run() {
    bool initialised = false;
    bool reported = false;
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            if (stopping_) break;
            request = std::move(requests_.front());
            requests_.pop_front();
            // Set under the lock that removes the request. Otherwise WaitUntilIdle could find an
            // empty queue while this request was still being shown.
            busy_ = true;
        }
        // Tried again with each request until it succeeds, then left in place until the thread
        // ends.
        if (!initialised) initialised = notify_init(appName_.c_str());
        bool shown = false;
        GError* error = nullptr;
        if (initialised) {
            NotifyNotification* notification =
                notify_notification_new(request.title.c_str(), request.text.c_str(), request.icon.c_str());
            shown = notify_notification_show(notification, &error);
            g_object_unref(G_OBJECT(notification));
        }
        if (shown) {
            ++shown_;
        } else {
            ++failed_;
            if (!reported) {
                reported = true;
                // error stays null when notify_init failed, hence the fallback text.
                Debug::Log(std::string("notifications: no desktop notification service answered (") +
                           (error ? error->message : "not initialised") + "); reminders are skipped");
            }
        }
        if (error) g_error_free(error);
        {
            const std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
    if (initialised) notify_uninit();
}

}  // namespace engine
