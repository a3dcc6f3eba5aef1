/*
 * Turns analytics calls into numbered jobs that one worker thread takes from a queue in order, so
 * the caller formats a line but leaves the file work to the worker. Append,
 * CheckAndFixDependencies and Flush each build a Job; Enqueue numbers it and wakes the worker; Run
 * carries it out and then publishes its number in done_, which Flush waits on. The queue, both
 * counters and stopping_ are shared under mutex_. The FILE and the two failure flags belong to the
 * worker, and the destructor touches the FILE only after the join.
 */
#include "engine/services/DesktopAnalyticsService.h"

#include "engine/core/Debug.h"
#include "engine/platform/SaveFolder.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <ctime>

namespace engine {

namespace {

// Now, UTC, to the millisecond: "2024-05-01T12:30:00.250Z".
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // One count supplies both parts of the text: 1714566600250 ms gives 1714566600 whole seconds
    // for gmtime_r and a remainder of 250 for the ".250".
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis % 1000));
    return text;
}

}  // namespace

// The worker starts inside the initialiser list. worker_ is the last member declared, so
// everything Run uses is already constructed by then.
DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path file)
    : file_(std::move(file)), worker_([this] { Run(); }) {}

DesktopAnalyticsService::~DesktopAnalyticsService() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // Run returns only once the queue is empty, so the join lasts as long as the remaining jobs
    // take. Closing the file has to come after it.
    worker_.join();
    if (out_) std::fclose(out_);
}

std::filesystem::path DesktopAnalyticsService::DefaultFile() { return SaveFolder::SaveDir() / "analytics.jsonl"; }

void DesktopAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) {
    Job job;
    // Run recognises a readiness check by a non-empty done. An empty callback is therefore
    // replaced by one that does nothing, or the job would be written as a blank line.
    job.done = done ? std::move(done) : [](AnalyticsStatus) {};
    Enqueue(std::move(job));
}

void DesktopAnalyticsService::SetUserId(const std::string& id) { Append("set_user_id", {{"id", id}}); }

void DesktopAnalyticsService::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Append(name, parameters);
}

void DesktopAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Append("set_user_property", {{name, value}});
}

void DesktopAnalyticsService::Append(const std::string& name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["time"] = UtcNow();
    line["name"] = name;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    line["parameters"] = std::move(values);
    Job job;
    // The indent of -1 keeps the object on one line, as the file format needs. With the replace
    // handler, invalid UTF-8 in a name or value becomes a replacement character instead of making
    // dump throw.
    job.line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Enqueue(std::move(job));
}

void DesktopAnalyticsService::Flush() {
    Job job;
    job.flush = true;
    // Jobs finish in number order, so done_ reaching this number covers everything queued earlier.
    // With four lines queued first, the flush is job 5 and the wait ends at done_ = 5.
    const std::uint64_t number = Enqueue(std::move(job));
    std::unique_lock lock(mutex_);
    const bool written =
        finished_.wait_for(lock, std::chrono::duration<double>(flushTimeoutSeconds), [&] { return done_ >= number; });
    if (!written) Debug::LogWarning("analytics: the file " + file_.string() + " did not finish writing in time");
}

std::uint64_t DesktopAnalyticsService::Enqueue(Job job) {
    std::uint64_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        // Numbering and queuing share one lock, which keeps the order of the numbers the same as
        // the order of the queue when several threads log.
        number = ++queued_;
        job.number = number;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return number;
}

void DesktopAnalyticsService::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and everything written
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (job.done) {
            // The callback runs on the worker thread with mutex_ released, so it can log events
            // itself without deadlocking.
            job.done(Open() ? AnalyticsStatus::Available : AnalyticsStatus::Unavailable);
        } else if (job.flush) {
            // fflush hands the buffered lines to the system and fsync pushes them to the disk.
            // Without an open file there is nothing to flush.
            if (out_ && (std::fflush(out_) != 0 || ::fsync(fileno(out_)) != 0) && !writeFailed_) {
                writeFailed_ = true;
                Debug::LogError("analytics: cannot write " + file_.string());
            }
        } else {
            Write(job.line);
        }
        {
            const std::lock_guard lock(mutex_);
            done_ = job.number;
        }
        finished_.notify_all();
    }
}

// Opens the file at the first job that needs it, in append mode so earlier lines stay. One failure
// is final: later lines are dropped without another attempt or log entry.
bool DesktopAnalyticsService::Open() {
    if (out_) return true;
    if (openFailed_) return false;
    out_ = std::fopen(file_.c_str(), "a");
    if (!out_) {
        openFailed_ = true;
        Debug::LogError("analytics: cannot open " + file_.string());
    }
    return out_ != nullptr;
}

void DesktopAnalyticsService::Write(const std::string& line) {
    if (!Open()) return;
    if ((std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF) && !writeFailed_) {
        writeFailed_ = true;
        Debug::LogError("analytics: cannot write " + file_.string());
    }
}

}  // namespace engine
