/*
 * Holds one init callback until CompleteInit runs it, and answers a log-in before the call
 * returns, with the result preset in loginAnswer.
 */
#include "engine/services/FakeSocialSdk.h"

namespace engine {

void FakeSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    pendingInit_ = std::move(onInitComplete);
    if (initCompletesAtOnce) CompleteInit();
}

bool FakeSocialSdk::CompleteInit() {
    if (!pendingInit_) return false;
    initialized = true;
    // The slot is emptied before the call, so a callback that calls Init again can store a new one
    // without it being cleared.
    const auto done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    done();
    return true;
}

void FakeSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                             std::function<void(const SocialLoginResult&)> done) {
    permissionsAsked = permissions;
    if (!loginAnswer.cancelled && loginAnswer.error.empty()) loggedIn = true;
    if (done) done(loginAnswer);
}

void FakeSocialSdk::LogOut() {
    ++logOuts;
    loggedIn = false;
}

}  // namespace engine
