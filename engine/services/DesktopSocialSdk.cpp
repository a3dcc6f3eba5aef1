/*
 * Answers social calls on the spot: callbacks run before the call returns, on the caller's thread.
 * Init and ActivateApp pass through Record, which logs the event name and forwards it to
 * analytics.
 */
#include "engine/services/DesktopSocialSdk.h"

#include "engine/core/Debug.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ServiceBackends.h"

namespace engine {

DesktopSocialSdk::DesktopSocialSdk(std::shared_ptr<AnalyticsService> analytics) : analytics_(std::move(analytics)) {}

void DesktopSocialSdk::Init(std::function<void()> onInitComplete) {
    // Only the first Init is recorded, but the callback runs on each call, so a repeated Init
    // still gets its completion.
    if (!initialized_) {
        initialized_ = true;
        Record("social_sdk_init");
    }
    if (onInitComplete) onInitComplete();
}

void DesktopSocialSdk::ActivateApp() { Record("social_activate_app"); }

void DesktopSocialSdk::LogInWithReadPermissions(const std::vector<std::string>&,
                                                std::function<void(const SocialLoginResult&)> done) {
    SocialLoginResult result;
    result.error = notAvailable;
    if (done) done(result);
}

void DesktopSocialSdk::Record(const std::string& event) {
    Debug::Log("social: " + event);
    AnalyticsService& analytics = analytics_ ? *analytics_ : ServiceBackends::Analytics();
    analytics.LogEvent(event);
}

}  // namespace engine
