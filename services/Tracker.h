#pragma once
// Static forwarder from game code to the scene's analytics controller; without a controller every call does
// nothing.

#include "services/TrackerController.h"

namespace Analytics {

class Tracker {
public:
    template <class Record>
    static void LogEvent(const Record& record) {
        if (TrackerController* controller = TrackerController::Instance()) controller->LogEvent(record);
    }
    template <class Record>
    static void SetUserProperties(const Record& record) {
        if (TrackerController* controller = TrackerController::Instance()) controller->SetUserProperties(record);
    }
    static void LogEventML(ML_EVENT_TYPE type);
};

}  // namespace Analytics
