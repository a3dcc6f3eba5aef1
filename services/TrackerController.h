#pragma once
// The scene's link to the analytics service (one per game). At its creation it registers and sets the user id (the
// device identifier); at its start it asks the service whether it can run. Events and user properties are dropped
// until the answer "available" arrives (the answer may come on a worker thread: the ready flag is atomic);
// milestones are sent at once, ready or not.

#include "engine/core/Component.h"
#include "services/AnalyticsRecords.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Analytics {

class TrackerController : public engine::Behaviour {
public:
    // The registered controller, else the first one in the scene (then registered); null when the scene has none.
    [[nodiscard]] static TrackerController* Instance();

    template <class Record>
    void LogEvent(const Record& record) {
        if (IsReady()) SendEvent(ReadFields(record));
    }
    template <class Record>
    void SetUserProperties(const Record& record) {
        if (IsReady()) SendUserProperty(ReadFields(record));
    }
    void LogEventML(const std::string& eventName);

    [[nodiscard]] bool IsReady() const { return ready_->load(std::memory_order_acquire); }

    // Each event sent also writes a log line.
    bool enableLog = true;
    // The event being sent: entry 0 is its name, the rest its parameters.
    std::vector<std::string> parameterName;
    std::vector<std::string> parameterValue;
    static constexpr const char* _null = "NONE";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void SendEvent(const std::vector<FieldText>& fields);
    void SendUserProperty(const std::vector<FieldText>& fields);

    // Shared with the readiness answer, which may outlive this component.
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
    static inline engine::Ref<TrackerController> _instance;
};

}  // namespace Analytics
