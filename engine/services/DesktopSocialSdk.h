#pragma once
// The social SDK of the desktop build: there is no social network to reach, so initialisation completes at once
// and each start-up and app activation is recorded (one log line and an analytics event, "social_sdk_init" and
// "social_activate_app"); a log-in answers "not available".

#include "engine/services/SocialSdk.h"

#include <memory>

namespace engine {

class AnalyticsService;

class DesktopSocialSdk : public SocialSdk {
public:
    // `analytics` null: the analytics service installed when the event is recorded.
    explicit DesktopSocialSdk(std::shared_ptr<AnalyticsService> analytics = nullptr);

    [[nodiscard]] bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    [[nodiscard]] bool IsLoggedIn() const override { return false; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    void LogOut() override {}

    static constexpr const char* notAvailable = "not available on desktop";

private:
    void Record(const std::string& event);

    std::shared_ptr<AnalyticsService> analytics_;
    bool initialized_ = false;
};

}  // namespace engine
