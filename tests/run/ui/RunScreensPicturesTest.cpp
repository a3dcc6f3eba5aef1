// Every screen of a run as the player sees it, in English and in Chinese: the developer view opens each with its
// sample contents over the whole game scene (a run's room behind the in-run screens), and every text shown must
// have its glyphs and fit its box.

#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "combat/CombatComponents.h"
#include "combat/CombatScene.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "engine/platform/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"
#include "run/RunScene.h"
#include "tests/engine/render/GlTestSupport.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace {

struct Shot {
    const char* screen;
    const char* file;  // "run_<file>_<language>.png"
    int frames;        // of 0.1 s before the picture
};
constexpr Shot shots[] = {
    {"BattleUIScreen", "battle", 5},
    {"AbilityUIScreen", "ability", 40},
    {"InGamePauseScreen", "pause", 5},
    {"ReviveUIPopup", "revive", 12},
    {"InGameWinScreen", "win", 20},
    {"InGameLoseScreen", "lose", 20},
    {"AngelsUIPopup", "angel", 5},
    {"DevilUIPopup", "devil", 5},
    {"MagicianUIRandomPopup", "wheel", 5},
    {"MagicianUIAdPopup", "wheel_advert", 20},
    {"MagicianUIBeginPopup", "wheel_coins", 5},
};

struct Language {
    const char* locale;
    const char* suffix;
};
constexpr Language languages[] = {{"en_US.UTF-8", "en"}, {"zh_CN.UTF-8", "zh"}};

class RunScreensPicturesTest : public StartupTest, public ::testing::WithParamInterface<std::tuple<Shot, Language>> {
protected:
    RunScreensPicturesTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        RegisterCoreComponents();
        RegisterCombatComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRewardScreens();
        RegisterCombatScene();
        RegisterRun();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    }
    ~RunScreensPicturesTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    std::filesystem::path previousData;
};

TEST_P(RunScreensPicturesTest, EveryTextHasItsGlyphsAndFitsItsBox) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    GameLanguage::Reset();
    const ScopedEnv deviceLanguage("LC_ALL", language.locale);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView(shot.screen));
    for (int i = 0; i < shot.frames; ++i) scene.Frame(0.1f);
    int shown = 0;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
        ++shown;
        const std::string what = text->gameObject().name + ": " + text->text;
        EXPECT_EQ(text->missingGlyphCount(), 0) << what;
        const engine::TextLayout& layout = text->layout();
        EXPECT_EQ(layout.lineCount, layout.totalLineCount) << "cut off: " << what;
        if (const engine::RectTransform* rect = engine::RectTransform::Of(*text)) {
            EXPECT_LE(layout.width, rect->size().x + 1) << "spills: " << what;
        }
    }
    EXPECT_GT(shown, 3);
    engine::test::WritePicture(scene, std::string("run_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, RunScreensPicturesTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).file) + "_" + std::get<1>(info.param).suffix;
                         });

}  // namespace
