// The HUD mid-run as the developer view opens it over the shipped data (a chapter-1 mini-boss room, the boss bar,
// a critical hit's number and an item's label), drawn offscreen into the test output folder in English and in
// Chinese: every text in the language's glyphs.

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "combat/HPSliderBase.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/GameScene.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "progression/ProgressionScene.h"
#include "run/LevelManager.h"
#include "run/RunScene.h"
#include "run/ui/InGameMainScreen.h"
#include "tests/engine/render/GlTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

struct Language {
    const char* locale;
    const char* suffix;
};
constexpr Language languages[] = {{"en_US.UTF-8", "en"}, {"zh_CN.UTF-8", "zh"}};

bool HasCjk(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

class HudPicturesTest : public StartupTest, public ::testing::WithParamInterface<Language> {
protected:
    HudPicturesTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRun();
        RegisterEnemyComponents();  // the room's monsters are of their own types
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    }
    ~HudPicturesTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    std::filesystem::path previousData;
};

TEST_P(HudPicturesTest, TheHudMidRunInTheLanguagesGlyphs) {
    const Language& language = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    GameLanguage::Reset();
    const ScopedEnv deviceLanguage("LC_ALL", language.locale);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView("InGameMainScreen"));
    for (int i = 0; i < 12; ++i) scene.Frame(1.0f / 60);  // the numbers are young, the labels follow their drops

    InGameMainScreen* hud = PopupManager::Get<InGameMainScreen>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsOpen());
    ASSERT_TRUE(LevelManager::Instance().isPlaying);
    EXPECT_TRUE(hud->sliderBoss->gameObject().activeInHierarchy());
    EXPECT_GT(hud->contentDamage->childCount(), 0) << "the critical hit's number";

    bool anyCjk = false;
    int shown = 0;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
        ++shown;
        anyCjk = anyCjk || HasCjk(text->text);
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_GE(shown, 4) << "room, coins, level, a number, a label";
    EXPECT_EQ(anyCjk, std::string(language.suffix) == "zh") << "the HUD is not in the device's language";
    engine::test::WritePicture(scene, std::string("run_hud_") + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudPicturesTest, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
