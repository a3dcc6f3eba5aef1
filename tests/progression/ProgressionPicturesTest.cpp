#include "FoundationData.h"
#include "StartupTestSupport.h"
#include "core/CoreComponents.h"
#include "core/GameLanguage.h"
#include "core/ui/DeveloperView.h"
#include "core/ui/ScreenFramework.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "home/RewardScreens.h"
#include "progression/ProgressionScene.h"
#include "tests/engine/render/GlTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>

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

struct Language {
    const char* locale;  // the device's: a first start takes its language over
    const char* suffix;
};
constexpr Language languages[] = {{"en_US.UTF-8", "en"}, {"ja_JP.UTF-8", "ja"}};

// Kana and CJK ideographs (U+3040 to U+9FFF) are the three-byte UTF-8 sequences led by E3 to E9.
bool HasKanaOrKanji(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

// Whether a shown text fits its box: nothing cut off at the bottom, no line wider or taller than the rect.
::testing::AssertionResult FitsItsBox(engine::Text& text) {
    const engine::TextLayout& layout = text.layout();
    const engine::RectTransform* rect = engine::RectTransform::Of(text);
    const engine::Vector2 box = rect ? rect->size() : engine::Vector2(0);
    constexpr float slack = 1.5f;  // rounding of glyph positions
    if (layout.totalLineCount > layout.lineCount) return ::testing::AssertionFailure() << "lines cut off";
    if (layout.width > box.x + slack)
        return ::testing::AssertionFailure() << "wider than its box: " << layout.width << " > " << box.x;
    if (layout.height > box.y + slack)
        return ::testing::AssertionFailure() << "taller than its box: " << layout.height << " > " << box.y;
    return ::testing::AssertionSuccess();
}

// The progression screens as the developer view opens them over the shipped data, drawn offscreen into the test
// output folder: every text in the language's glyphs and inside its box.
class ProgressionPicturesTest : public StartupTest, public ::testing::WithParamInterface<std::tuple<Shot, Language>> {
protected:
    ProgressionPicturesTest() : previousData(engine::Resources::DataDir()) {
        DeveloperView::Clear();
        RegisterCoreComponents();
        RegisterCoreStartup();
        RegisterScreenFramework();
        RegisterProgression();
        RegisterRewardScreens();
        engine::Resources::SetDataDir(testing_support::FoundationDataDir());
    }
    ~ProgressionPicturesTest() override {
        DeveloperView::Clear();
        GameLanguage::Reset();
        engine::Resources::SetDataDir(previousData);
    }

    std::filesystem::path previousData;
};

TEST_P(ProgressionPicturesTest, EveryTextWholeAndInsideItsBox) {
    const auto& [shot, language] = GetParam();
    STILLSHOT_REQUIRE_GL(scene);
    GameLanguage::Reset();
    const ScopedEnv deviceLanguage("LC_ALL", language.locale);
    scene.GetSystem<engine::UISystem>().SetScreenSize({720, 1280});
    BuildGameScene(scene);
    ASSERT_FALSE(GameLauncher::HasStartupFailed()) << GameLauncher::StartupError();
    ASSERT_TRUE(OpenScreenForDeveloperView(shot.screen));
    for (int i = 0; i < 25; ++i) scene.Frame(0.1f);  // cards and reward cards are all in after 2 s

    bool anyJapanese = false;
    int shown = 0;
    for (engine::Text* text : scene.FindObjectsOfType<engine::Text>()) {
        if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
        ++shown;
        anyJapanese = anyJapanese || HasKanaOrKanji(text->text);
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->gameObject().name << ": " << text->text;
        EXPECT_TRUE(FitsItsBox(*text)) << text->gameObject().name << ": " << text->text;
    }
    EXPECT_GT(shown, 3);
    EXPECT_EQ(anyJapanese, std::string(language.suffix) == "ja") << "the screen is not in the device's language";
    engine::test::WritePicture(scene, std::string("progression_") + shot.file + "_" + language.suffix);
}

INSTANTIATE_TEST_SUITE_P(Screens, ProgressionPicturesTest,
                         ::testing::Combine(::testing::ValuesIn(shots), ::testing::ValuesIn(languages)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).file) + "_" + std::get<1>(info.param).suffix;
                         });

}  // namespace
