#pragma once
// The analytics service: a readiness check, the user id, events with text parameters and user properties.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AnalyticsStatus { Available, Unavailable };
[[nodiscard]] std::string_view AnalyticsStatusName(AnalyticsStatus status);

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Checks that the service can run, fixing what it can; `done` gets the answer, possibly on a worker thread,
    // so it must only touch thread-safe state.
    virtual void CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    // An event with its parameters in order (none for a bare event).
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // Makes everything logged so far durable before returning (app pause and quit).
    virtual void Flush() = 0;
};

}  // namespace engine
