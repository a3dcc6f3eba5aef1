/*
 * Plays rewarded videos through the desktop advert SDK instead of the fake that the base fixture
 * installs, and checks what the player's taps lead to. A test picks a mode and a length with
 * UseDesktop, makes a Request, runs frames to move the countdown on, then taps a button on the
 * screen that came up. Results are read from the two counters, the time scale, the audio pause,
 * the saved tracking record and the fake analytics. UseDesktop has to come before Request, since
 * desktop is null until then.
 */
#include "engine/services/AdvertScreen.h"

#include "ServicesTestSupport.h"
#include "engine/services/DesktopAdvertSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "services/AdsExtension.h"

namespace {

// Rewarded videos through the desktop's real advert screen, driven by taps as a player would.
class AdvertScreenTest : public testing_support::ServicesTest {
protected:
    AdvertScreenTest() {
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
        AddTracker();
    }
    engine::DesktopAdvertSdk& UseDesktop(engine::AdvertMode mode, float seconds) {
        auto sdk = std::make_shared<engine::DesktopAdvertSdk>(engine::DesktopAdvertSdk::Options{mode, seconds});
        engine::ServiceBackends::SetAdverts(sdk);
        // The back-end registry keeps the SDK alive once the local pointer is gone, so desktop is
        // valid only while this SDK stays installed.
        desktop = sdk.get();
        return *sdk;
    }
    void Request(int& paid, int& failed) {
        AdsExtension::ShowRewardedVideo(
            "BuyEnergy", [&paid] { ++paid; }, [&failed] { ++failed; });
    }
    void Tap(const engine::Button& button) {
        Frames();  // tap what the UI drew last
        const auto corners = static_cast<const engine::RectTransform&>(button.transform()).GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their average is the centre: a button from
        // 100 to 300 across is tapped at 200.
        const engine::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        auto& events = scene.GetSystem<engine::EventSystem>();
        events.PointerDown(0, centre);
        events.PointerUp(0, centre);
        Frames();
    }
    [[nodiscard]] int AdStatusEvents() const {
        const std::vector<std::string> names = analytics->EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), "ad_status"));
    }

    engine::DesktopAdvertSdk* desktop = nullptr;
};

TEST_F(AdvertScreenTest, TappingCloseAfterTheCountdownPays) {
    UseDesktop(engine::AdvertMode::Normal, 2);
    int paid = 0, failed = 0;
    Request(paid, failed);
    ASSERT_NE(desktop->Screen(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    Frames(60);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the game stands still while the advert counts down";
    EXPECT_FALSE(desktop->Screen()->CloseButton()->gameObject().activeSelf());
    // 60 + 61 = 121 frames of 1/60 second, one more than two seconds need, so rounding in the
    // summed steps cannot leave the countdown just short. The time scale is 0 throughout, so the
    // countdown has to run on unscaled time.
    Frames(61);
    ASSERT_TRUE(desktop->Screen()->CloseButton()->gameObject().activeSelf());
    EXPECT_EQ(paid, 0) << "paid at the close, not before";
    Tap(*desktop->Screen()->CloseButton());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(desktop->Screen(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_EQ(GameData::Load<Data::Tracking>()->videoRewardAds, 1);
    EXPECT_EQ(AdStatusEvents(), 1);
}

TEST_F(AdvertScreenTest, ClosingEarlySkipsTheReward) {
    UseDesktop(engine::AdvertMode::Normal, 2);
    int paid = 0, failed = 0;
    Request(paid, failed);
    Frames(30);
    Tap(*desktop->Screen()->SkipButton());
    EXPECT_EQ(paid + failed, 0) << "a skipped video runs neither action";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    // 200 frames are over three seconds, longer than the whole video, so a countdown that survived
    // the skip would show up here as a late reward.
    Frames(200);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(AdStatusEvents(), 0);

    Request(paid, failed);  // the next one can be watched
    Frames(121);
    Tap(*desktop->Screen()->CloseButton());
    EXPECT_EQ(paid, 1);
}

TEST_F(AdvertScreenTest, InstantAdvertsPayAtTheNextFrame) {
    UseDesktop(engine::AdvertMode::Instant, 5);
    int paid = 0, failed = 0;
    Request(paid, failed);
    // The reward does not run inside the request itself, and the length of 5 seconds plays no part
    // in this mode.
    EXPECT_EQ(paid, 0);
    Frames();
    EXPECT_EQ(paid, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    AdsExtension::ShowInterstitial("EmptyRoom");  // loaded at start-up, ready now
    Frames();
    EXPECT_EQ(GameData::Load<Data::Tracking>()->interstitialAds, 1);
}

TEST_F(AdvertScreenTest, AdvertsOffFailAtOnce) {
    UseDesktop(engine::AdvertMode::Off, 5);
    int paid = 0, failed = 0;
    Request(paid, failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(desktop->Screen(), nullptr);
}

}  // namespace
