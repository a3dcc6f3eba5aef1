/*
 * Assembles a splash screen by hand and steps its loading with long frames to check the filling
 * bar, the single run of the action and the closing. Loading() starts the three seconds; after
 * that only game time moves the bar on, and an early Close() drops the action.
 */
#include "core/ui/SplashUIScreen.h"

#include "WidgetTestSupport.h"
#include "core/GameUpdate.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UISlider.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"

namespace {

using testing_support::WidgetTest;

class SplashUIScreenTest : public WidgetTest {
protected:
    SplashUIScreenTest() {
        engine::Time::SetMaximumDeltaTime(1.0f);  // quarter- and whole-second frames counted whole
        engine::RectTransform& screenRect = Rect("SplashUIScreen", {360, 640}, {720, 1280});
        // The screen stays inactive until its popup, label and bar are assigned, so the component
        // does not become active with fields still unset.
        screenRect.gameObject().SetActive(false);
        engine::RectTransform& content = Rect("Popup", {360, 640}, {720, 1280}, &screenRect);
        // The content starts hidden, so finding it active later proves that Loading() has shown
        // it.
        content.gameObject().SetActive(false);
        version = &Rect("Version", {600, 40}, {200, 40}, &content).gameObject().AddComponent<engine::Text>();
        engine::RectTransform& track = Rect("Bar", {360, 200}, {500, 30}, &content);
        bar = &track.gameObject().AddComponent<UISlider>();
        bar->fillRect = &Rect("Fill", {0, 0}, {0, 0}, &track);
        splash = &screenRect.gameObject().AddComponent<SplashUIScreen>();
        splash->popup = &content.gameObject();
        splash->labelVersion = version;
        splash->progressBar = bar;
        screenRect.gameObject().SetActive(true);
    }

    SplashUIScreen* splash = nullptr;
    engine::Text* version = nullptr;
    UISlider* bar = nullptr;
};

TEST_F(SplashUIScreenTest, FillsOverThreeSecondsThenRunsItsActionOnceAndCloses) {
    int done = 0;
    splash->Loading([&done] { ++done; });
    Frames(1, 0.25f);
    EXPECT_EQ(version->text, "v" + std::string(engine::Device::Version()));
    EXPECT_TRUE(splash->IsOpen());
    EXPECT_TRUE(splash->popup->activeSelf());

    // The bar shows the time at which a frame began, so after twelve frames it stands at 11 * 0.25
    // = 2.75 s and the action has to wait for the thirteenth.
    Frames(11, 0.25f);  // the twelfth frame began with 2.75 s
    EXPECT_NEAR(bar->value(), 2.75f / 3, 1e-5f);
    EXPECT_EQ(done, 0);
    Frames(1, 0.25f);
    EXPECT_EQ(done, 1);  // the first frame that began with 3 s
    EXPECT_EQ(bar->value(), 1);
    EXPECT_FALSE(splash->IsOpen());
    // Five more seconds would be enough for a second full loading.
    Frames(20, 0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(SplashUIScreenTest, GameTimeOnlyAndNoTapClosesIt) {
    int done = 0;
    splash->Loading([&done] { ++done; });
    GameUpdate::Pause();
    // Ten seconds go by in the pause, over three times the loading time, and none of them may
    // count.
    Frames(10, 1.0f);
    EXPECT_EQ(done, 0);
    GameUpdate::Resume();
    PopupManager::CloseTop();  // a tap on the blocker
    EXPECT_TRUE(splash->IsOpen());
    // 3.5 s, one frame more than the thirteen that a loading from zero needs.
    Frames(14, 0.25f);
    EXPECT_EQ(done, 1);
}

TEST_F(SplashUIScreenTest, ClosedEarlyItNeverRunsItsAction) {
    int done = 0;
    splash->Loading([&done] { ++done; });
    Frames(2);
    splash->Close();
    // Four seconds exceed the whole loading time, so an action still pending would run here.
    Frames(4, 1.0f);
    EXPECT_EQ(done, 0);
}

}  // namespace
