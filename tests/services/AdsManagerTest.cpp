/*
 * Exercises the advert manager against a fake SDK whose events the tests fire by hand, so every
 * order of open, reward, close and failure can be played without a real advert. A request enters
 * through AdsExtension, the fake records what was asked of it, and the invoked events lead back to
 * the caller's actions, the play counters and the analytics events that the assertions read. The
 * time scale, the sound pause and the game pause are global state, so tests that loop over cases
 * must put them back between passes. A test that measures load requests creates the manager before
 * taking its baseline.
 */
#include "services/AdsManager.h"

#include "ServicesTestSupport.h"
#include "services/AdsExtension.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::AnalyticsParameters;

class AdsManagerTest : public testing_support::ServicesTest {
protected:
    // Both kinds of advert start out available, so a test about a missing one has to clear its
    // flag before it makes the request.
    AdsManagerTest() {
        AddTracker();
        adverts->rewardedVideoAvailable = true;
        adverts->interstitialReady = true;
    }

    // Asks for a rewarded video; the counts of its actions go to `paid` and `failed`.
    void Request(const std::string& position, int& paid, int& failed) {
        // The actions hold references to the caller's counters, so the counters must live until
        // the last event that can still run an action, including a reward fired after the close.
        AdsExtension::ShowRewardedVideo(
            position, [&paid] { ++paid; }, [&failed] { ++failed; });
    }
    // Gathers the results in the order they were sent and skips events of other names, so a test
    // can compare the whole success and failure history at once. An empty list means no advert
    // status was reported.
    [[nodiscard]] std::vector<std::string> AdStatusResults() const {
        std::vector<std::string> results;
        for (const auto& event : analytics->events) {
            if (event.name != "ad_status") continue;
            for (const auto& [name, value] : event.parameters) {
                if (name == "status_result") results.push_back(value);
            }
        }
        return results;
    }
};

// The key has to be in the settings before the manager is first asked for here, as it is handed to
// the SDK at the start. That start makes one load request by itself, which is why later tests
// compare against a baseline and not against zero.
TEST_F(AdsManagerTest, StartsTheSdkWithTheKeyAndBothUnits) {
    GameSettings::Set(AdsManager::appKeySetting, "key-from-settings");
    AdsManager& manager = AdsManager::Instance();
    EXPECT_EQ(manager.idGooglePlay, "key-from-settings");
    EXPECT_EQ(adverts->appKey, "key-from-settings");
    EXPECT_EQ(adverts->units, (std::vector{engine::AdUnit::Interstitial, engine::AdUnit::RewardedVideo}));
    EXPECT_EQ(adverts->loadRequests, 1);
    EXPECT_TRUE(adverts->networkStateTracking);
    EXPECT_EQ(adverts->integrationChecks, 1);
}

// The reward event alone pays nothing; it marks the video as earned, and the close then runs the
// success action, raises the saved counter to 1 and sends the analytics event.
TEST_F(AdsManagerTest, AWatchedVideoPaysAtItsCloseAndIsCounted) {
    int paid = 0, failed = 0;
    Request("Revive", paid, failed);
    EXPECT_EQ(adverts->rewardedVideoShows, 1);
    adverts->onRewardedVideoOpened.Invoke();
    adverts->onRewardedVideoRewarded.Invoke("DefaultRewardedVideo");
    EXPECT_EQ(paid, 0) << "the reward is paid at the close";
    adverts->onRewardedVideoClosed.Invoke();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(GameData::Load<Data::Tracking>()->videoRewardAds, 1);
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().name, "ad_status");
    EXPECT_EQ(analytics->events.back().parameters,
              (AnalyticsParameters{
                  {"action_name", "_ads_reward"}, {"status_Ad_position", "Revive"}, {"status_result", "_succeed"}}));
}

// Who gets paid, for the orders in which the SDK's events can arrive.
TEST_F(AdsManagerTest, TheRewardGoesToTheVideoThatEarnedIt) {
    struct Case {
        const char* name;
        // These run after their request has been made, so each holds just the SDK's side of the
        // exchange.
        std::function<void(engine::FakeAdvertSdk&)> firstVideo;   // after the first request
        std::function<void(engine::FakeAdvertSdk&)> secondVideo;  // after a second request (empty: none)
        int firstPaid;
        int secondPaid;
    };
    const auto opened = [](engine::FakeAdvertSdk& sdk) { sdk.onRewardedVideoOpened.Invoke(); };
    const auto closed = [](engine::FakeAdvertSdk& sdk) { sdk.onRewardedVideoClosed.Invoke(); };
    const auto rewarded = [](engine::FakeAdvertSdk& sdk) { sdk.onRewardedVideoRewarded.Invoke("p"); };
    // Chains steps into one callable that runs them from left to right, as the comma fold
    // guarantees. The steps are captured by copy because the result outlives the call that built
    // it.
    const auto then = [](auto... steps) { return [=](engine::FakeAdvertSdk& sdk) { (steps(sdk), ...); }; };
    // A late reward belongs to the latest video and is used up once. In "the next one's late
    // reward" the first video closes unearned, the second opens and closes, and the reward then
    // pays the second: 0 and 1. In "paid late, then the next skipped" the first has already taken
    // its reward, so the second's close finds none: 1 and 0.
    const std::vector<Case> cases{
        {"watched", then(opened, rewarded, closed), {}, 1, 0},
        {"closed early", then(opened, closed), {}, 0, 0},
        {"reward after the close", then(opened, closed, rewarded), {}, 1, 0},
        {"late reward twice pays once", then(opened, closed, rewarded, rewarded), {}, 1, 0},
        {"skipped, then the next one watched", then(opened, closed), then(opened, rewarded, closed), 0, 1},
        {"the next one's late reward", then(opened, closed), then(opened, closed, rewarded), 0, 1},
        {"paid late, then the next skipped", then(opened, closed, rewarded), then(opened, closed), 1, 0},
        {"a reward before the open is not kept", then(rewarded, opened, closed), {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are new for each pass while the manager stays the same, so an unpaid video
        // left by one case, such as "closed early", must not take a reward from the case after it.
        int firstPaid = 0, secondPaid = 0, failed = 0;
        Request("BuyEnergy", firstPaid, failed);
        c.firstVideo(*adverts);
        // An empty function converts to false, so one-video cases make no second request and their
        // second count stays 0.
        if (c.secondVideo) {
            Request("BuyEnergy", secondPaid, failed);
            c.secondVideo(*adverts);
        }
        EXPECT_EQ(firstPaid, c.firstPaid);
        EXPECT_EQ(secondPaid, c.secondPaid);
        EXPECT_EQ(failed, 0);
        EXPECT_FALSE(AdsManager::Instance().IsShowing());
    }
}

// The refusal must leave the running video untouched: its later reward and close still pay the
// first caller, and the SDK is asked to show one video in total.
TEST_F(AdsManagerTest, ASecondRequestWhileOneIsShowingIsRefused) {
    int firstPaid = 0, firstFailed = 0, secondPaid = 0, secondFailed = 0;
    Request("BuyEnergy", firstPaid, firstFailed);
    adverts->onRewardedVideoOpened.Invoke();
    Request("Reroll", secondPaid, secondFailed);
    EXPECT_EQ(secondFailed, 1) << "refused inside the call";
    EXPECT_EQ(adverts->rewardedVideoShows, 1);
    adverts->onRewardedVideoRewarded.Invoke("p");
    adverts->onRewardedVideoClosed.Invoke();
    EXPECT_EQ(firstPaid, 1);
    EXPECT_EQ(secondPaid, 0);
    EXPECT_EQ(firstFailed, 0);
    // The refusal is reported inside the second call, before the first video closes, hence the
    // failure comes first.
    EXPECT_EQ(AdStatusResults(), (std::vector<std::string>{"_fail", "_succeed"}));
}

TEST_F(AdsManagerTest, NoVideoAvailableFailsAtOnceAndReportsIt) {
    adverts->rewardedVideoAvailable = false;
    int paid = 0, failed = 0;
    Request("DailyGift", paid, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(adverts->rewardedVideoShows, 0);
    EXPECT_EQ(AdStatusResults(), std::vector<std::string>{"_fail"});
    AdsExtension::ShowRewardedVideo("DailyGift", nullptr, nullptr);  // empty actions are fine
    EXPECT_EQ(AdStatusResults(), (std::vector<std::string>{"_fail", "_fail"}));
}

// A failed show is different from a missing video: the failure action does not run either. The
// request still has to be let go, or the second one here would be refused as already showing.
TEST_F(AdsManagerTest, AShowFailureRunsNeitherActionAndFreesTheNextRequest) {
    int paid = 0, failed = 0;
    Request("FreeCoin", paid, failed);
    adverts->onRewardedVideoShowFailed.Invoke("no fill");
    EXPECT_EQ(paid + failed, 0);
    EXPECT_FALSE(AdsManager::Instance().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    Request("FreeCoin", paid, failed);
    adverts->PlayRewardedVideo(true);
    EXPECT_EQ(paid, 1);
}

// The time scale during and after an advert.
TEST_F(AdsManagerTest, TheCloseRestoresWhatTheGamePauseAsksFor) {
    struct Case {
        const char* name;
        bool pausedBefore;
        bool pauseDuring;    // the game pause opens while the advert is on screen
        bool pauseInReward;  // the success action opens the game pause
        bool openEvent;      // the SDK reports the open
        float during;
        float after;
    };
    const Case cases[] = {
        {"in a run", false, false, false, true, 0, 1},
        {"paused before", true, false, false, true, 0, 0},
        {"pause opened during the advert", false, true, false, true, 0, 0},
        {"the paid action pauses", false, false, true, true, 0, 0},
        {"no open event", false, false, false, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without an open event starts at 0.5, so a close that wrongly set the scale to 1
        // would show; starting at 1 would hide it.
        engine::Time::SetTimeScale(c.openEvent ? 1.0f : 0.5f);
        if (c.pausedBefore) GameUpdate::Pause();
        int paid = 0, failed = 0;
        AdsExtension::ShowRewardedVideo(
            "Revive",
            [&] {
                ++paid;
                // The success action runs within the close, so this pause begins while the close
                // is still being handled, and the scale must nevertheless end at 0.
                if (c.pauseInReward) GameUpdate::Pause();
            },
            [&] { ++failed; });
        if (c.openEvent) adverts->onRewardedVideoOpened.Invoke();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.during);
        if (c.openEvent) {
            EXPECT_TRUE(engine::AudioListener::pause());
        }
        // The scale is already 0 here because of the advert, so the close has to go by the game's
        // pause at that moment, not by the scale it found at the open.
        if (c.pauseDuring) GameUpdate::Pause();
        adverts->onRewardedVideoRewarded.Invoke("p");
        adverts->onRewardedVideoClosed.Invoke();
        EXPECT_EQ(paid, 1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.after);
        EXPECT_FALSE(engine::AudioListener::pause());
        // The game pause is global; left on, it would turn the next case into a paused one.
        GameUpdate::Resume();
    }
}

TEST_F(AdsManagerTest, AnInterstitialCompletesAfterASuccessfulShow) {
    AdsExtension::ShowInterstitial("EmptyRoom");
    EXPECT_EQ(adverts->interstitialShows, 1);
    adverts->onInterstitialOpened.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(engine::AudioListener::pause()) << "interstitials leave the sound alone";
    // Taken after the show, so that the one extra load can be put down to the success event alone.
    const int loadsBefore = adverts->loadRequests;
    adverts->onInterstitialShowSucceeded.Invoke();
    EXPECT_EQ(adverts->loadRequests, loadsBefore + 1) << "the next one is loaded";
    adverts->onInterstitialClosed.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameData::Load<Data::Tracking>()->interstitialAds, 1);
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back().parameters,
              (AnalyticsParameters{
                  {"action_name", "_force_ads"}, {"status_Ad_position", "EmptyRoom"}, {"status_result", "_succeed"}}));
}

// Open and close without the success event between them: the time scale is restored, but nothing
// is counted or reported.
TEST_F(AdsManagerTest, AnInterstitialThatNeverShowedCountsNothing) {
    AdsExtension::ShowInterstitial("AdMagician");
    adverts->onInterstitialOpened.Invoke();
    adverts->onInterstitialClosed.Invoke();
    EXPECT_EQ(GameData::Load<Data::Tracking>()->interstitialAds, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AdsManagerTest, NoInterstitialReadyRequestsALoadAndShowsNothing) {
    adverts->interstitialReady = false;
    (void)AdsManager::Instance();
    // The manager already exists at this point, so the load request of its own start is part of
    // the baseline and the difference of 1 comes from the refused show.
    const int loadsBefore = adverts->loadRequests;
    AdsExtension::ShowInterstitial("RandomMagician");
    EXPECT_EQ(adverts->interstitialShows, 0);
    EXPECT_EQ(adverts->loadRequests, loadsBefore + 1);
    adverts->interstitialReady = true;
    adverts->PlayInterstitial();  // an advert the manager did not ask for pays nothing
    EXPECT_EQ(GameData::Load<Data::Tracking>()->interstitialAds, 0);
}

TEST_F(AdsManagerTest, RemovedAdvertsStopInterstitialsButNotRewardedVideos) {
    GameData::Load<Data::User>()->adRemoved = true;
    (void)AdsManager::Instance();
    // With the start's own load already counted, an unchanged number proves that the call stopped
    // before reaching the SDK.
    const int loadsBefore = adverts->loadRequests;
    AdsExtension::ShowInterstitial("EmptyRoom");
    EXPECT_EQ(adverts->interstitialShows, 0);
    EXPECT_EQ(adverts->loadRequests, loadsBefore) << "not even requested";
    int paid = 0, failed = 0;
    Request("SilverChest", paid, failed);
    adverts->PlayRewardedVideo(true);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ImpressionsAreReportedWithTheRevenueInTheCLocale) {
    // With this facet in the global locale, a plain stream would write 0.0015 as "0,0015", which
    // the expected parameters below would reject.
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale takes ownership of the facet, so nothing here deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    (void)AdsManager::Instance();
    adverts->onImpressionSuccess.Invoke({"house", "rewarded_video", std::nullopt, 0.0015});
    // With every field absent, source and unit name are left out, while the value is still sent as
    // an empty text and platform and currency stay.
    adverts->onImpressionSuccess.Invoke({std::nullopt, std::nullopt, std::nullopt, std::nullopt});
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // comma locale to later tests.
    std::locale::global(previous);
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].name, "ad_impression_iron");
    EXPECT_EQ(analytics->events[0].parameters, (AnalyticsParameters{{"ad_platform", AdsManager::mediationPlatform},
                                                                    {"ad_source", "house"},
                                                                    {"ad_unit_name", "rewarded_video"},
                                                                    {"currency", "USD"},
                                                                    {"value", "0.0015"}}));
    EXPECT_EQ(
        analytics->events[1].parameters,
        (AnalyticsParameters{{"ad_platform", AdsManager::mediationPlatform}, {"currency", "USD"}, {"value", ""}}));
}

// Both directions are forwarded, one notice per call and in order, so the SDK learns of the return
// as well as of the leaving.
TEST_F(AdsManagerTest, PauseNoticesReachTheSdk) {
    (void)AdsManager::Instance();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    EXPECT_EQ(adverts->pauseNotices, (std::vector<bool>{true, false}));
}

}  // namespace
