/*
 * Gives each analytics status a fixed name, backed by string literals.
 */
#include "engine/services/AnalyticsService.h"

namespace engine {

std::string_view AnalyticsStatusName(AnalyticsStatus status) {
    return status == AnalyticsStatus::Available ? "Available" : "Unavailable";
}

}  // namespace engine
