#pragma once
// Shows notifications through the desktop's notification service (libnotify over D-Bus). The calls run on a worker
// thread of their own, since a bus that does not answer can take many seconds to say so; a notification that no
// service takes is dropped quietly (CI machines have none), with one log line the first time.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class DesktopNotifier {
public:
    explicit DesktopNotifier(std::string appName);
    // Waits for the notification being shown, drops the rest.
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Show(const std::string& title, const std::string& text, const std::string& icon);

    // How many the service took and how many it did not.
    [[nodiscard]] int ShownCount() const { return shown_.load(); }
    [[nodiscard]] int FailedCount() const { return failed_.load(); }
    // Waits until every notification handed over has been tried, at most `seconds`; whether they all were.
    bool WaitUntilIdle(double seconds);

private:
    struct Request {
        std::string title;
        std::string text;
        std::string icon;
    };
    void Run();

    std::string appName_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Request> requests_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<int> shown_{0};
    std::atomic<int> failed_{0};
    std::thread worker_;
};

}  // namespace engine
