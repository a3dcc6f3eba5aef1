/*
 * Drives the desktop advert SDK through its three modes and checks the exact order of its events.
 * Each test builds the SDK through the fixture, shows or loads an advert, and steps the scene so
 * that countdowns and queued loads advance. Time is counted in frames of 1/60 second, and button
 * taps end the adverts that are drawn on screen.
 */
#include "engine/services/DesktopAdvertSdk.h"

#include "AdvertTestSupport.h"
#include "engine/core/MainThreadQueue.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

class DesktopAdvertSdkTest : public AdvertSceneTest {
protected:
    // The log is attached before Init, and whatever Init raises is then thrown away, so a test
    // starts from an empty list. Init runs once per ad unit, and the second call must leave the
    // first unit usable.
    DesktopAdvertSdk& Make(AdvertMode mode, float seconds = 3) {
        sdk = std::make_unique<DesktopAdvertSdk>(DesktopAdvertSdk::Options{mode, seconds});
        log = std::make_unique<AdvertEventLog>(*sdk);
        sdk->Init("key", {AdUnit::Interstitial});
        sdk->Init("key", {AdUnit::RewardedVideo});
        log->Take();
        return *sdk;
    }
    std::unique_ptr<DesktopAdvertSdk> sdk;
    std::unique_ptr<AdvertEventLog> log;
};

// Names match by exact case, and unknown or empty text gives no mode instead of a default.
TEST_F(DesktopAdvertSdkTest, ModesReadFromTheirNames) {
    EXPECT_EQ(DesktopAdvertSdk::ParseMode("off"), AdvertMode::Off);
    EXPECT_EQ(DesktopAdvertSdk::ParseMode("instant"), AdvertMode::Instant);
    EXPECT_EQ(DesktopAdvertSdk::ParseMode("normal"), AdvertMode::Normal);
    EXPECT_EQ(DesktopAdvertSdk::ParseMode("Normal"), std::nullopt);
    EXPECT_EQ(DesktopAdvertSdk::ParseMode(""), std::nullopt);
}

TEST_F(DesktopAdvertSdkTest, AWatchedVideoRaisesTheEventsInOrderAndPaysOnlyAtTheEnd) {
    Make(AdvertMode::Normal, 3);
    ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
    Time::SetTimeScale(0);  // the game's time stands still under an advert; the countdown does not
    sdk->ShowRewardedVideo();
    EXPECT_EQ(log->Take(), (Events{"opened", "started", "impression"}));
    ASSERT_NE(sdk->Screen(), nullptr);
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable()) << "one at a time";
    // 120 frames are 2 of the 3 seconds, so neither the end nor the reward may have come yet.
    Frames(60 * 2);
    EXPECT_TRUE(log->Take().empty());
    EXPECT_FALSE(sdk->Screen()->CloseButton()->gameObject().activeSelf()) << "no close before the end";
    // Together with the 120 before, this makes 181 frames, about 3.02 seconds. The one frame
    // beyond 180 absorbs rounding in the summed steps.
    Frames(61);
    EXPECT_EQ(log->Take(), (Events{"ended", "rewarded"}));
    ASSERT_TRUE(sdk->Screen()->CloseButton()->gameObject().activeSelf());
    EXPECT_FALSE(sdk->Screen()->SkipButton()->gameObject().activeSelf());
    // The close button has just become active; a frame lets the UI lay it out before Tap reads its
    // corners.
    Frames();
    Tap(*sdk->Screen()->CloseButton());
    EXPECT_EQ(log->Take(), Events{"closed"});
    // The closed event comes within the tap, but the screen is expected to be gone, and the next
    // video available, after one more frame.
    Frames();
    EXPECT_EQ(sdk->Screen(), nullptr);
    EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
}

TEST_F(DesktopAdvertSdkTest, ASkippedVideoClosesWithoutReward) {
    Make(AdvertMode::Normal, 3);
    sdk->ShowRewardedVideo();
    log->Take();
    Frames(60);
    Tap(*sdk->Screen()->SkipButton());
    EXPECT_EQ(log->Take(), Events{"closed"});
    // One second had passed at the skip, so four more run well beyond the 3-second mark where the
    // reward would have been paid.
    Frames(60 * 4);
    EXPECT_TRUE(log->Take().empty()) << "no late reward from a skipped video";
}

TEST_F(DesktopAdvertSdkTest, InstantAdvertsEndAtTheNextFrameWithoutBeingDrawn) {
    Make(AdvertMode::Instant);
    sdk->ShowRewardedVideo();
    // A screen object exists in this mode too, but without buttons; code that reaches for them
    // must allow for null.
    EXPECT_EQ(sdk->Screen()->CloseButton(), nullptr) << "nothing drawn";
    EXPECT_EQ(log->Take(), (Events{"opened", "started", "impression"}));
    Frames();
    EXPECT_EQ(log->Take(), (Events{"ended", "rewarded", "closed"}));

    sdk->LoadInterstitial();
    // The load completes on a frame, so showing has to wait for it. The second frame then closes
    // the advert without a tap.
    Frames();
    sdk->ShowInterstitial();
    Frames();
    EXPECT_EQ(log->Take(), (Events{"interstitial ready", "interstitial opened", "interstitial show succeeded",
                                   "impression", "interstitial closed"}));
}

TEST_F(DesktopAdvertSdkTest, OffMeansNothingIsEverAvailable) {
    Make(AdvertMode::Off);
    EXPECT_FALSE(sdk->IsRewardedVideoAvailable());
    sdk->ShowRewardedVideo();
    sdk->LoadInterstitial();
    EXPECT_FALSE(sdk->IsInterstitialReady());
    Frames();
    EXPECT_FALSE(sdk->IsInterstitialReady());
    sdk->ShowInterstitial();
    // With adverts off, each request is still answered by its failure event, so a caller waiting
    // for a result is not left hanging.
    EXPECT_EQ(log->Take(), (Events{"show failed", "interstitial load failed", "interstitial show failed"}));
    EXPECT_EQ(sdk->Screen(), nullptr);
}

TEST_F(DesktopAdvertSdkTest, AnInterstitialLoadsByTheNextFrameAndClosesAfterItsCountdown) {
    Make(AdvertMode::Normal, 2);
    sdk->LoadInterstitial();
    EXPECT_FALSE(sdk->IsInterstitialReady()) << "never ready within the call";
    Frames();
    EXPECT_TRUE(sdk->IsInterstitialReady());
    sdk->ShowInterstitial();
    EXPECT_FALSE(sdk->IsInterstitialReady()) << "shown adverts are used up";
    // An interstitial pays no reward and offers no skip button, just the close button once its
    // countdown ends.
    EXPECT_EQ(sdk->Screen()->SkipButton(), nullptr);
    // 121 frames are about 2.02 seconds, just past the 2-second countdown.
    Frames(60 * 2 + 1);
    ASSERT_TRUE(sdk->Screen()->CloseButton()->gameObject().activeSelf());
    Frames();
    Tap(*sdk->Screen()->CloseButton());
    // Nothing was taken from the log since Make, so this one list covers the whole path from load
    // to close.
    EXPECT_EQ(log->Take(), (Events{"interstitial ready", "interstitial opened", "interstitial show succeeded",
                                   "impression", "interstitial closed"}));
}

// Destroying the screen's object mid-video must raise closed at once, without a reward, and free
// the SDK for the next video with no frame in between.
TEST_F(DesktopAdvertSdkTest, TheScreenTornDownStillReportsItsClose) {
    Make(AdvertMode::Normal);
    sdk->ShowRewardedVideo();
    log->Take();
    scene.DestroyImmediate(sdk->Screen()->gameObject());
    EXPECT_EQ(log->Take(), Events{"closed"});
    EXPECT_TRUE(sdk->IsRewardedVideoAvailable());
}

// The load waits in the main-thread queue, which outlives the SDK, so the queued task must cope
// with its SDK being gone when the frame comes.
TEST_F(DesktopAdvertSdkTest, ALoadOutlivedByItsSdkDoesNothing) {
    Make(AdvertMode::Normal);
    sdk->LoadInterstitial();
    log.reset();
    sdk.reset();
    Frames();  // the pending load finds no SDK
    EXPECT_EQ(MainThreadQueue::Default().PendingCount(), 0u);
}

TEST_F(DesktopAdvertSdkTest, TextsComeFromTheLanguageKeys) {
    // The lookup knows a single key and returns an empty string for the others, which stands for a
    // missing translation.
    const auto texts = DesktopAdvertSdk::TextsFor(AdvertScreen::Kind::RewardedVideo, 4, [](std::string_view key) {
        return key == "advert_title_2" ? std::string("Title two") : std::string();
    });
    EXPECT_EQ(texts.title, "Title two") << "card 4 is the second card again";
    EXPECT_EQ(texts.rewardIn, AdvertScreen::Texts{}.rewardIn) << "a missing key keeps the built-in text";
}

}  // namespace
}  // namespace engine::test
