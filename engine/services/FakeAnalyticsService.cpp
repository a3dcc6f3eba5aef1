/*
 * Counts readiness checks and holds their callbacks until the test calls Answer, which gives them
 * all the same status.
 */
#include "engine/services/FakeAnalyticsService.h"

namespace engine {

void FakeAnalyticsService::CheckAndFixDependencies(std::function<void(AnalyticsStatus)> done) {
    ++checks;
    if (done) pending_.push_back(std::move(done));
}

bool FakeAnalyticsService::Answer(AnalyticsStatus status) {
    if (pending_.empty()) return false;
    // The callbacks are moved out first, so one that asks for another check adds to a fresh list
    // and waits for the next Answer.
    auto answers = std::move(pending_);
    pending_.clear();
    for (const auto& done : answers) done(status);
    return true;
}

std::vector<std::string> FakeAnalyticsService::EventNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : events) names.push_back(entry.name);
    return names;
}

}  // namespace engine
