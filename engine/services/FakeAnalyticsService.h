#pragma once
// Test double of the analytics service: keeps every call in memory; the readiness check waits until the test
// answers it (Answer), on whatever thread the test chooses.

#include "engine/services/AnalyticsService.h"

#include <optional>

namespace engine {

class FakeAnalyticsService : public AnalyticsService {
public:
    struct Entry {
        std::string name;
        AnalyticsParameters parameters;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> events;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::optional<std::string> userId;
    int checks = 0;
    int flushes = 0;

    void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) override;
    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override {
        events.push_back({name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        userProperties.emplace_back(name, value);
    }
    void Flush() override { ++flushes; }

    // Answers the pending readiness checks; false when none was asked.
    bool Answer(AnalyticsStatus status);
    // The names of the events logged, in order.
    [[nodiscard]] std::vector<std::string> EventNames() const;

private:
    std::vector<std::function<void(AnalyticsStatus)>> pending_;
};

}  // namespace engine
