/*
 * Checks that analytics events reach a file as one JSON object per line, whole and in order. Calls
 * on the service queue their lines, and Flush is the point after which the tests may read the file
 * back. The cases cover reopening an existing file, a path that cannot be opened, and several
 * threads logging at once.
 */
#include "engine/services/DesktopAnalyticsService.h"

#include "engine/core/Debug.h"
#include "tests/engine/platform/PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace engine::test {
namespace {

// Parsing throws on a torn or malformed line, so reading the file also proves that each line is
// complete JSON. The ordered type keeps the keys as written, which lets a test compare their
// order.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

// Waits for the readiness answer, which comes from the worker thread.
AnalyticsStatus Check(DesktopAnalyticsService& service) {
    // -1 means no answer yet, so the status values must be zero or above. It is atomic because the
    // worker thread writes it while this thread polls, for 500 rounds of 2 ms, at least a second
    // in all.
    std::atomic<int> answer{-1};
    service.CheckAndFixDependencies([&answer](AnalyticsStatus status) { answer = static_cast<int>(status); });
    for (int i = 0; i < 500 && answer < 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_GE(answer.load(), 0) << "no answer";
    return static_cast<AnalyticsStatus>(answer.load());
}

TEST(DesktopAnalyticsService, LinesAreWrittenInOrderAndReadBack) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    {
        DesktopAnalyticsService service(file);
        EXPECT_EQ(Check(service), AnalyticsStatus::Available);
        service.SetUserId("device-1");
        service.LogEvent("ad_status", {{"action_name", "_ads_reward"}, {"status_Ad_position", "Revive"}});
        service.LogEvent("Signal_watch_5_ads");
        service.SetUserProperty("user_level", "12");
        // The quotes and the newline must be escaped: a raw newline would split this event over
        // two lines and break both the count and the parsing.
        service.LogEvent("ad_impression_iron", {{"value", "0.0015"}, {"ad_unit_name", "a \"quoted\"\nname"}});
        service.Flush();

        const auto lines = ReadLines(file);
        // Three events plus the user id and the user property, which are written as lines of their
        // own.
        ASSERT_EQ(lines.size(), 5u) << "everything logged before the flush is on disk";
        EXPECT_EQ(lines[0]["name"], "set_user_id");
        EXPECT_EQ(lines[0]["parameters"]["id"], "device-1");
        EXPECT_EQ(lines[1]["name"], "ad_status");
        // Comparing the dumped text checks the order of the parameters as well as their values.
        EXPECT_EQ(lines[1]["parameters"].dump(), R"({"action_name":"_ads_reward","status_Ad_position":"Revive"})");
        // An event logged without parameters still carries an empty object, so readers can rely on
        // the field.
        EXPECT_EQ(lines[2]["parameters"], nlohmann::ordered_json::object());
        EXPECT_EQ(lines[3]["name"], "set_user_property");
        EXPECT_EQ(lines[3]["parameters"]["user_level"], "12");
        EXPECT_EQ(lines[4]["parameters"]["value"], "0.0015");
        EXPECT_EQ(lines[4]["parameters"]["ad_unit_name"], "a \"quoted\"\nname");
        const std::string time = lines[1]["time"];
        // A UTC time with milliseconds, shaped YYYY-MM-DDTHH:MM:SS.mmmZ, has 24 characters, with
        // the T at index 10.
        ASSERT_EQ(time.size(), 24u) << time;
        EXPECT_EQ(time[4], '-');
        EXPECT_EQ(time[10], 'T');
        EXPECT_EQ(time.back(), 'Z');
        // Deliberately not flushed: the end of this scope destroys the service with the line
        // possibly still queued.
        service.LogEvent("after_the_flush");
    }
    // The destructor writes what was still queued; a new process appends.
    DesktopAnalyticsService again(file);
    again.LogEvent("second_run");
    again.Flush();
    const auto lines = ReadLines(file);
    // Five lines from before the flush, one written on destruction and one from the second
    // service, so reopening did not truncate the file.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5]["name"], "after_the_flush");
    EXPECT_EQ(lines[6]["name"], "second_run");
}

TEST(DesktopAnalyticsService, AFileThatCannotBeOpenedAnswersUnavailable) {
    TempDir dir;
    // The parent folder does not exist, and the service is expected not to create it.
    DesktopAnalyticsService service(dir / "missing-folder" / "analytics.jsonl");
    Debug::ScopedSilence silence;
    const int errorsBefore = Debug::ErrorCount();
    EXPECT_EQ(Check(service), AnalyticsStatus::Unavailable);
    service.LogEvent("dropped");
    service.Flush();
    // The failed open accounts for the single error; the dropped event and the flush add none, and
    // the flush must still return.
    EXPECT_EQ(Debug::ErrorCount(), errorsBefore + 1) << "one line, not one per event";
}

TEST(DesktopAnalyticsService, EventsFromManyThreadsAreWholeLines) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    DesktopAnalyticsService service(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&service, t] {
            for (int i = 0; i < 100; ++i) service.LogEvent("e", {{"thread", std::to_string(t)}});
        });
    }
    // Joining first guarantees that all 4 x 100 events were logged before the flush, so exactly
    // 400 lines are due.
    for (auto& thread : threads) thread.join();
    service.Flush();
    EXPECT_EQ(ReadLines(file).size(), 400u);
}

}  // namespace
}  // namespace engine::test
