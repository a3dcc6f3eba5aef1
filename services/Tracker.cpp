/*
 * Sends a milestone under its text name; a type without a text sends nothing.
 */
#include "services/Tracker.h"

namespace Analytics {

void Tracker::LogEventML(ML_EVENT_TYPE type) {
    TrackerController* controller = TrackerController::Instance();
    if (!controller) return;
    if (const auto name = detail::TextOf(type)) controller->LogEventML(*name);
}

}  // namespace Analytics
