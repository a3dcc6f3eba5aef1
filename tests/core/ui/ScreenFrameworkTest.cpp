/*
 * Builds the whole game scene and checks what start-up leaves in it: two cameras, the UI root with
 * its layers, the popup manager and the splash. The tests then step the scene at 60 frames per
 * second and read a shared journal, in which replaced start-up hooks note their turn, to see what
 * runs before and after the splash. Each test calls Build() first, because the fixture's
 * constructor only registers hooks and sets the screen size.
 */
#include "core/ui/ScreenFramework.h"

#include "StartupTestSupport.h"
#include "core/GameMaster.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/SplashUIScreen.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UISlider.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"

#include <string>
#include <vector>

namespace {

// The game scene as the executable builds it, with the start-up slots of the subsystems above core recording
// their turn.
class ScreenFrameworkTest : public StartupTest {
protected:
    ScreenFrameworkTest() {
        // The views are static state, so they are cleared here and again in the destructor;
        // otherwise the "Sample" entry of one test could still be there in the next.
        DeveloperView::Clear();
        RegisterScreenFramework();
        StartupHooks::Set(StartupStep::BattleManagerInit, [this] { journal.push_back("BattleManager.Init"); });
        // An entry is written each time the value is asked for, so a single "offline" in the
        // journal also shows that it was read once.
        StartupHooks::SetOfflineSeconds([this] {
            journal.push_back("offline");
            return 0;
        });
        scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    }
    ~ScreenFrameworkTest() override { DeveloperView::Clear(); }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void Build() {
        BuildGameScene(scene);
        ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    }

    std::vector<std::string> journal;
};

TEST_F(ScreenFrameworkTest, BuildsCamerasRootLayersManagerAndSplash) {
    Build();
    ASSERT_NE(GameMaster::mainCamera.Get(), nullptr);
    ASSERT_NE(GameMaster::nguiCamera.Get(), nullptr);
    EXPECT_LT(GameMaster::mainCamera->depth, GameMaster::nguiCamera->depth);

    UIRoot* root = UIRoot::Current();
    ASSERT_NE(root, nullptr);
    // The index serves both as the UILayer value and as the expected sibling index, so the values
    // 0 to 3 must follow the drawing order.
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform* layer = UIRoot::Layer(static_cast<UILayer>(i));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetSiblingIndex(), i);  // drawn in this order
    }
    PopupManager* manager = PopupManager::Existing();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->blockRaycastPanel.Get(), nullptr);
    SplashUIScreen* splash = PopupManager::Get<SplashUIScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->transform().parent(), UIRoot::Layer(UILayer::Top));
}

TEST_F(ScreenFrameworkTest, SplashRunsTheAfterSplashStepOnceAfterThreeSeconds) {
    Build();
    scene.Frame(1.0f / 60);  // the launcher's start step opens the splash
    SplashUIScreen* splash = PopupManager::Get<SplashUIScreen>();
    ASSERT_TRUE(splash->IsOpen());
    EXPECT_EQ(journal, std::vector<std::string>{"offline"});
    EXPECT_EQ(PopupManager::Existing()->blockRaycastPanel->transform().parent(), &splash->transform());

    // taps anywhere land on the splash itself
    engine::UIInputDriver input(scene, *UIRoot::Current()->GetComponent<engine::Canvas>());
    input.Tap({360, 640});
    input.Tap({20, 20});
    EXPECT_TRUE(splash->IsOpen());

    // With the opening frame these make 171 frames or 2.85 s, so the bar stands near 0.95 and the
    // hook has not run. Twenty more frames reach about 3.18 s and pass the limit.
    for (int i = 0; i < 170; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_GT(splash->progressBar->value(), 0.9f);
    for (int i = 0; i < 20; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"offline", "BattleManager.Init"}));
    EXPECT_FALSE(splash->IsOpen());
    EXPECT_FALSE(PopupManager::Existing()->blockRaycastPanel->activeSelf());
    // Another 3.3 s, longer than a full splash, so a second run of the step would show up in the
    // journal.
    for (int i = 0; i < 200; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ScreenFrameworkTest, DeveloperViewOpensTheScreenAfterTheFirstFrame) {
    Build();
    int opened = 0;
    DeveloperView::Add("Sample", [&opened] { ++opened; });
    {
        engine::Debug::ScopedSilence silence;
        EXPECT_FALSE(OpenScreenForDeveloperView("NoSuchScreen"));
    }
    ASSERT_TRUE(OpenScreenForDeveloperView("Sample"));
    // The call only schedules the opening; the action itself runs within the next frame.
    EXPECT_EQ(opened, 0);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(PopupManager::Count(), 0);  // the splash start-up opened is closed; its step never runs
    // Four seconds, more than the splash's three, so a step that survived the closing would have
    // added its entry by now.
    for (int i = 0; i < 240; ++i) scene.Frame(1.0f / 60);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"offline"});
}

TEST_F(ScreenFrameworkTest, DeveloperViewOfTheSplashShowsItPartlyFilled) {
    Build();
    ASSERT_TRUE(OpenScreenForDeveloperView("SplashUIScreen"));
    for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60);
    SplashUIScreen* splash = PopupManager::Get<SplashUIScreen>();
    EXPECT_TRUE(splash->IsOpen());
    // Three frames of ordinary loading would fill only 0.05 / 3, about 0.017, so a value near 0.6
    // has to come from the developer view.
    EXPECT_NEAR(splash->progressBar->value(), 0.6f, 0.05f);
}

}  // namespace
