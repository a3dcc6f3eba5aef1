/*
 * Opens ten progression screens in English and in Japanese, twenty cases in all, and checks that
 * the texts shown lack no glyph and fit their boxes. The fixture registers the components,
 * OpenInLanguage opens the screen by its name, frames run until the cards have come in, and only
 * then are the texts checked and a picture written.
 */
#include "PictureTestSupport.h"
#include "core/CoreComponents.h"
#include "core/ui/ScreenFramework.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

struct Shot {
    const char* screen;
    const char* file;  // "progression_<file>_<language>.png"
};
constexpr Shot shots[] = {
    {"TalentUIScreen", "talents"},      {"EquipmentUIScreen", "equipment"}, {"EquipInfoUIScreen", "slot_detail"},
    {"CharacterUIScreen", "hero"},      {"ForgeUIScreen", "forge"},         {"ForgeSuccessUIScreen", "forge_success"},
    {"DismantleUIScreen", "dismantle"}, {"EnergyUIPopup", "energy"},        {"MaterialInfoUIPopup", "material"},
    {"RewardUIPopup", "reward"},
};

constexpr testing_support::PictureLanguage languages[] = {{"en_US.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};

// The progression screens as the developer view opens them over the shipped data: every text in the language's
// glyphs and inside its box.
class ProgressionPicturesTest
    : public testing_support::PictureTest,
      public ::testing::WithParamInterface<std::tuple<Shot, testing_support::PictureLanguage>> {
protected:
    // Registration has to come before the test body, which opens the screens by name.
    ProgressionPicturesTest() {
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRewardScreens();
    }
};

TEST_P(ProgressionPicturesTest, EveryTextWholeAndInsideItsBox) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    ASSERT_TRUE(OpenInLanguage(shot.screen, language));
    // 25 frames of 0.1 s make 2.5 s, which leaves half a second beyond the last card.
    for (int i = 0; i < 25; ++i) scene.Frame(0.1f);  // cards and reward cards are all in after 2 s

    bool anyJapanese = false;
    const std::vector<engine::Text*> shown = testing_support::ShownTexts(scene);
    for (engine::Text* text : shown) {
        anyJapanese = anyJapanese || testing_support::HasCjk(text->text);
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
        EXPECT_TRUE(testing_support::FitsItsBox(*text)) << text->gameObject().name << ": " << text->text;
    }
    // Without a minimum, a screen that showed no text at all would pass the loop above.
    EXPECT_GT(shown.size(), 3u);
    // A single CJK text is enough for Japanese, while English must have none, so showing the wrong
    // language fails in both directions.
    EXPECT_EQ(anyJapanese, std::string(language.suffix) == "ja") << "the screen is not in the device's language";
    engine::test::WritePicture(scene, std::string("progression_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressionPicturesTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         testing_support::ShotInLanguageName());

}  // namespace
