#pragma once
// Test double of the social SDK: initialisation completes when the test says so (or at once), activations and
// log-ins are counted, and the log-in answer is the test's.

#include "engine/services/SocialSdk.h"

namespace engine {

class FakeSocialSdk : public SocialSdk {
public:
    bool initialized = false;
    bool initCompletesAtOnce = true;
    bool loggedIn = false;
    SocialLoginResult loginAnswer;  // a log-in without error logs in
    int initCalls = 0;
    int activations = 0;
    int logOuts = 0;
    std::vector<std::string> permissionsAsked;

    [[nodiscard]] bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    [[nodiscard]] bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult&)> done) override;
    void LogOut() override;

    // Completes the pending initialisation; false when none is pending.
    bool CompleteInit();

private:
    std::function<void()> pendingInit_;
};

}  // namespace engine
