/*
 * Follows SocialManager through initialisation, retry and login against the fake social SDK.
 * Adding the component starts the SDK at once, with no frame needed; after that, pause and resume
 * events drive the retries. The fake decides when initialisation completes and how a login is
 * answered, and it counts the calls it receives.
 */
#include "services/SocialManager.h"

#include "ServicesTestSupport.h"

namespace {

class SocialManagerTest : public testing_support::ServicesTest {};

TEST_F(SocialManagerTest, StartsAndActivatesAtCreation) {
    scene.CreateGameObject("SocialManager").AddComponent<SocialManager>();
    EXPECT_EQ(social->initCalls, 1);
    EXPECT_EQ(social->activations, 1);
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(social->initCalls, 1) << "an initialised SDK is left alone";
    EXPECT_EQ(social->activations, 1);
}

TEST_F(SocialManagerTest, RetriesOnResumeUntilInitialised) {
    // Holds initialisation open until CompleteInit, so that the manager meets a resume while the
    // SDK is still not ready.
    social->initCompletesAtOnce = false;
    scene.CreateGameObject("SocialManager").AddComponent<SocialManager>();
    scene.SendApplicationPause(true);
    EXPECT_EQ(social->initCalls, 1) << "a pause does not retry";
    scene.SendApplicationPause(false);
    EXPECT_EQ(social->initCalls, 2);
    EXPECT_EQ(social->activations, 0);
    social->CompleteInit();
    // Two initialisation calls still lead to a single activation.
    EXPECT_EQ(social->activations, 1);
}

TEST_F(SocialManagerTest, LogInAndOutRunTheirActions) {
    auto& manager = scene.CreateGameObject("SocialManager").AddComponent<SocialManager>();
    int loggedIn = 0, loggedOut = 0;
    manager.onLoggedIn = [&] { ++loggedIn; };
    manager.onLoggedOut = [&] { ++loggedOut; };

    manager.Logout();
    EXPECT_EQ(loggedOut, 0) << "not logged in";
    social->loginAnswer.error = "not available";
    {
        // The refused login is expected to log an error, so the output is silenced for this call
        // alone.
        engine::Debug::ScopedSilence silence;
        manager.Login();
    }
    EXPECT_EQ(loggedIn, 0);
    // A default answer carries no error, so the next login succeeds.
    social->loginAnswer = {};
    manager.Login();
    EXPECT_EQ(social->permissionsAsked, (std::vector<std::string>{"user_friends", "public_profile"}));
    EXPECT_EQ(loggedIn, 1);
    manager.Login();
    EXPECT_EQ(loggedIn, 1) << "already logged in";
    manager.Logout();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_FALSE(manager.IsLoggedIn());
}

}  // namespace
