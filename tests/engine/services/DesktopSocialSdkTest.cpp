/*
 * Runs the desktop social SDK against a fake analytics service: initialising and activating must
 * leave one analytics event and one log line apiece, and a log-in must answer with the
 * not-available error and leave nobody logged in.
 */
#include "engine/services/DesktopSocialSdk.h"

#include "engine/core/Debug.h"
#include "engine/services/FakeAnalyticsService.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(DesktopSocialSdk, StartAndActivationAreRecordedAndLogInIsNotAvailable) {
    auto analytics = std::make_shared<FakeAnalyticsService>();
    DesktopSocialSdk sdk(analytics);
    int completions = 0;
    std::vector<std::string> lines;
    Debug::SetSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.Init([&] { ++completions; });
    sdk.ActivateApp();
    // The sink holds a reference to the local vector, so it is taken away before that vector goes
    // out of scope.
    Debug::SetSink(nullptr);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(analytics->EventNames(), (std::vector<std::string>{"social_sdk_init", "social_activate_app"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"social: social_sdk_init", "social: social_activate_app"}));

    SocialLoginResult answer;
    sdk.LogInWithReadPermissions({"public_profile"}, [&](const SocialLoginResult& result) { answer = result; });
    // Read straight after the call, so the callback has to run before the log-in returns.
    EXPECT_EQ(answer.error, DesktopSocialSdk::notAvailable);
    EXPECT_FALSE(sdk.IsLoggedIn());
}

}  // namespace
}  // namespace engine::test
