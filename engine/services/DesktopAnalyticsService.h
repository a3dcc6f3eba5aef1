#pragma once
// The analytics service of the desktop build: every event, user property and user id becomes one JSON line of a
// file (normally "analytics.jsonl" in the save folder), {"time": "<UTC, ISO 8601>", "name": ..., "parameters":
// {...}}; user properties are named "set_user_property" with their name and value as the one parameter, the user id
// "set_user_id". A worker thread opens the file and writes the lines, so a slow disk never holds up a frame; the
// readiness answer comes from the worker, "available" once the file is open. Flush waits until every line logged so
// far is on disk.

#include "engine/services/AnalyticsService.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class DesktopAnalyticsService : public AnalyticsService {
public:
    explicit DesktopAnalyticsService(std::filesystem::path file);
    // Writes what is queued, then stops the worker.
    ~DesktopAnalyticsService() override;
    DesktopAnalyticsService(const DesktopAnalyticsService&) = delete;
    DesktopAnalyticsService& operator=(const DesktopAnalyticsService&) = delete;

    [[nodiscard]] static std::filesystem::path DefaultFile();  // "analytics.jsonl" in the save folder
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) override;
    void SetUserId(const std::string& id) override;
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void Flush() override;

    // Longest wait of a Flush for the worker, seconds.
    static constexpr double flushTimeoutSeconds = 2;

private:
    struct Job {
        std::string line;                           // a line to append; empty for a check or a flush
        std::function<void(AnalyticsStatus)> done;  // a readiness check
        bool flush = false;
        std::uint64_t number = 0;
    };

    void Append(const std::string& name, const AnalyticsParameters& parameters);
    std::uint64_t Enqueue(Job job);
    void Run();
    bool Open();
    void Write(const std::string& line);

    std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::deque<Job> jobs_;
    std::uint64_t queued_ = 0;  // jobs queued so far
    std::uint64_t done_ = 0;    // jobs the worker has finished
    bool stopping_ = false;
    // The worker's own.
    std::FILE* out_ = nullptr;
    bool openFailed_ = false;
    bool writeFailed_ = false;
    std::thread worker_;
};

}  // namespace engine
