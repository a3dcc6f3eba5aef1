// The developer screens as a developer sees them, over the whole game scene of the shipped data: the menu, the
// room editor with a room half built, and the sandbox's room with its bar. Each opens from the developer view, its
// texts fit their boxes, and the picture goes to the test output folder to be looked at.

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "combat/CombatComponents.h"
#include "combat/CombatScene.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/GameScene.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"
#include "run/RunScene.h"
#include "run/dev/CreativeManager.h"
#include "run/dev/DevToolsScene.h"
#include "run/dev/MapCreator.h"
#include "run/dev/MapCreatorUIScreen.h"
#include "run/ui/RunScreensScene.h"
#include "tests/engine/render/GlTestSupport.h"

namespace {

struct Shot {
    const char* screen;
    const char* file;
};
constexpr Shot shots[] = {
    {"DevToolsUIScreen", "dev_menu"},
    {"MapCreatorUIScreen", "dev_editor_half_built"},
    {"CreativeManager", "dev_sandbox"},
};

class DevToolsPicturesTest : public StartupTest, public ::testing::WithParamInterface<Shot> {
protected:
    DevToolsPicturesTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        RegisterCoreComponents();
        RegisterCombatComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRewardScreens();
        RegisterCombatScene();
        RegisterRun();
        RegisterEnemyComponents();  // the editor's palette and the sandbox's monsters are of their own types
        RegisterDevTools();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    }
    ~DevToolsPicturesTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    std::filesystem::path previousData;
};

TEST_P(DevToolsPicturesTest, OpensFromTheDeveloperViewAndEveryTextFits) {
    const Shot& shot = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    GameLanguage::Reset();
    const ScopedEnv deviceLanguage("LC_ALL", "en_US.UTF-8");
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView(shot.screen));
    for (int i = 0; i < 6; ++i) scene.Frame(0.1f);

    int shown = 0;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
        ++shown;
        const std::string what = text->gameObject().name + ": " + text->text;
        EXPECT_EQ(text->missingGlyphCount(), 0) << what;
        const engine::TextLayout& layout = text->layout();
        EXPECT_EQ(layout.lineCount, layout.totalLineCount) << "cut off: " << what;
    }
    EXPECT_GE(shown, 2);
    if (std::string(shot.screen) == "MapCreatorUIScreen") {
        const MapCreatorUIScreen* screen = PopupManager::Get<MapCreatorUIScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->IsOpen());
        EXPECT_EQ(screen->mapCreator->PlacedObjects().size(), 6u) << "the room half built";
    }
    if (std::string(shot.screen) == "CreativeManager") {
        EXPECT_TRUE(CreativeManager::Instance().IsRunning()) << CreativeManager::Instance().message;
    }
    engine::test::WritePicture(scene, shot.file);
    if (CreativeManager* sandbox = CreativeManager::Existing()) sandbox->End();
}

INSTANTIATE_TEST_SUITE_P(Screens, DevToolsPicturesTest, ::testing::ValuesIn(shots),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
