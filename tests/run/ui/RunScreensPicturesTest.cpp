// Every screen of a run as the player sees it, in English and in Chinese: the developer view opens each with its
// sample contents over the whole game scene (a run's room behind the in-run screens), and every text shown must
// have its glyphs and fit its box.

#include "PictureTestSupport.h"
#include "app/WholeGame.h"
#include "engine/ui/Text.h"

#include <string>
#include <tuple>
#include <vector>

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

constexpr testing_support::PictureLanguage languages[] = {{"en_US.UTF-8", "en"}, {"zh_CN.UTF-8", "zh"}};

class RunScreensPicturesTest
    : public testing_support::PictureTest,
      public ::testing::WithParamInterface<std::tuple<Shot, testing_support::PictureLanguage>> {
protected:
    RunScreensPicturesTest() { app::RegisterWholeGame(app::PlatformServices::None); }
};

TEST_P(RunScreensPicturesTest, EveryTextHasItsGlyphsAndFitsItsBox) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage(shot.screen, language));
    for (int i = 0; i < shot.frames; ++i) scene.Frame(0.1f);
    const std::vector<engine::Text*> shown = testing_support::ShownTexts(scene);
    for (engine::Text* text : shown) {
        const std::string what = text->gameObject().name + ": " + text->text;
        EXPECT_EQ(text->missingGlyphCount(), 0) << what;
        EXPECT_TRUE(testing_support::FitsItsBox(*text, false)) << what;
    }
    EXPECT_GE(shown.size(), 2u) << "at least a title and a button";
    engine::test::WritePicture(scene, std::string("run_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, RunScreensPicturesTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         testing_support::ShotInLanguageName());

}  // namespace
