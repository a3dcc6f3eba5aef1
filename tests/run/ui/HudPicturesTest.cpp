// The HUD mid-run as the developer view opens it over the shipped data (a chapter-1 mini-boss room, the boss bar,
// a critical hit's number and an item's label), drawn offscreen into the test output folder in English and in
// Chinese: every text in the language's glyphs.

#include "PictureTestSupport.h"
#include "combat/HPSliderBase.h"
#include "core/CoreComponents.h"
#include "core/ui/PopupManager.h"
#include "core/ui/ScreenFramework.h"
#include "enemies/EnemyComponents.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionScene.h"
#include "run/LevelManager.h"
#include "run/RunScene.h"
#include "run/ui/InGameMainScreen.h"

#include <string>
#include <vector>

namespace {

constexpr testing_support::PictureLanguage languages[] = {{"en_US.UTF-8", "en"}, {"zh_CN.UTF-8", "zh"}};

class HudPicturesTest : public testing_support::PictureTest,
                        public ::testing::WithParamInterface<testing_support::PictureLanguage> {
protected:
    HudPicturesTest() {
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRun();
        RegisterEnemyComponents();  // the room's monsters are of their own types
    }
};

TEST_P(HudPicturesTest, TheHudMidRunInTheLanguagesGlyphs) {
    const testing_support::PictureLanguage& language = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage("InGameMainScreen", language));
    for (int i = 0; i < 12; ++i) scene.Frame(1.0f / 60);  // the numbers are young, the labels follow their drops

    InGameMainScreen* hud = PopupManager::Get<InGameMainScreen>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsOpen());
    ASSERT_TRUE(LevelManager::Instance().isPlaying);
    EXPECT_TRUE(hud->sliderBoss->gameObject().activeInHierarchy());
    EXPECT_GT(hud->contentDamage->childCount(), 0) << "the critical hit's number";

    bool anyCjk = false;
    const std::vector<engine::Text*> shown = testing_support::ShownTexts(scene);
    for (engine::Text* text : shown) {
        anyCjk = anyCjk || testing_support::HasCjk(text->text);
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_GE(shown.size(), 4u) << "room, coins, level, a number, a label";
    EXPECT_EQ(anyCjk, std::string(language.suffix) == "zh") << "the HUD is not in the device's language";
    engine::test::WritePicture(scene, std::string("run_hud_") + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Languages, HudPicturesTest, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
