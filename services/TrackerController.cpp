/*
 * Keeps one controller registered and turns records into calls on the analytics back-end. Awake
 * claims the registration, Start asks for readiness, and the ready flag then lets the header's
 * templates pass field lists to SendEvent or SendUserProperty. Destruction, pause and quit act
 * only for the registered controller, so a duplicate cannot disturb it.
 */
#include "services/TrackerController.h"

#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Device.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ServiceBackends.h"

namespace Analytics {

TrackerController* TrackerController::Instance() {
    if (TrackerController* registered = _instance.Get()) return registered;
    engine::Scene* scene = engine::Scene::Current();
    // Covers a call made before the controller's Awake has registered it.
    TrackerController* found = scene ? scene->FindObjectOfType<TrackerController>() : nullptr;
    if (found) _instance = found;
    return found;
}

void TrackerController::Awake() {
    // A second controller destroys its own game object and leaves the first registered.
    if (TrackerController* registered = _instance.Get(); registered && registered != this) {
        scene().Destroy(gameObject());
        return;
    }
    _instance = this;
    parameterName.clear();
    parameterValue.clear();
    engine::ServiceBackends::Analytics().SetUserId(engine::Device::UniqueIdentifier());
}

void TrackerController::Start() {
    if (_instance.Get() != this) return;
    // The callback holds the shared flag, not this, so it can still store its answer after the
    // controller is gone.
    const auto flag = ready_;
    engine::ServiceBackends::Analytics().CheckAndFixDependencies([flag](engine::AnalyticsStatus status) {
        if (status == engine::AnalyticsStatus::Available) {
            // Pairs with the acquire load in IsReady.
            flag->store(true, std::memory_order_release);
            return;
        }
        engine::Debug::LogError("analytics: could not resolve all dependencies: " +
                                std::string(engine::AnalyticsStatusName(status)));
        engine::Debug::LogError("analytics: events will not be sent");
    });
}

void TrackerController::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void TrackerController::OnApplicationPause(bool paused) {
    if (paused && _instance.Get() == this) engine::ServiceBackends::Analytics().Flush();
}

void TrackerController::OnApplicationQuit() {
    if (_instance.Get() == this) engine::ServiceBackends::Analytics().Flush();
}

void TrackerController::SendEvent(const std::vector<FieldText>& fields) {
    parameterName.clear();
    parameterValue.clear();
    for (const FieldText& field : fields) {
        // The first field kept becomes the event name. Texts "x", none, "NONE", "3" leave two
        // entries: event x with one parameter, 3 under the fourth field's name.
        if (!field.text || *field.text == _null) continue;
        parameterName.push_back(field.name);
        parameterValue.push_back(*field.text);
    }
    if (parameterValue.empty()) return;
    engine::AnalyticsParameters parameters;
    for (std::size_t i = 1; i < parameterName.size(); ++i) parameters.emplace_back(parameterName[i], parameterValue[i]);
    engine::ServiceBackends::Analytics().LogEvent(parameterValue[0], parameters);
    if (enableLog) {
        std::string line = "analytics: " + parameterValue[0];
        for (const auto& [name, value] : parameters) line += " " + name + "=" + value;
        engine::Debug::Log(line);
    }
}

void TrackerController::SendUserProperty(const std::vector<FieldText>& fields) {
    // Field 0's text is the property name, field 1's the value; an absent value is sent as empty
    // text.
    if (fields.size() < 2 || !fields[0].text) return;
    engine::ServiceBackends::Analytics().SetUserProperty(*fields[0].text, fields[1].text.value_or(""));
}

void TrackerController::LogEventML(const std::string& eventName) {
    engine::ServiceBackends::Analytics().LogEvent(eventName);
    if (enableLog) engine::Debug::Log("analytics: " + eventName);
}

}  // namespace Analytics
