/*
 * Builds the sample screen once per language, checks that its labels found all their glyphs, then
 * saves a picture and probes two pixels. The picture file is checked only for existence and size;
 * the colours come from a second render into memory.
 */
#include "SampleScreen.h"

#include "UITestSupport.h"
#include "engine/render/Screenshot.h"

#include <filesystem>

namespace engine::test {

namespace {

struct Language {
    const char* file;
    SampleScreenTexts words;
};

const Language english = {"ui_sample_en.png",
                          {"Equipment", "Lv.", "Brave Sword", "EXP 75%", "Sound", "Upgrade", "Cancel",
                           "Raises the damage of every weapon by 15% and the chance of a critical hit by 5%. Stacks "
                           "with talents.",
                           "level up!"}};
const Language chinese = {"ui_sample_zh.png",
                          {"装备", "等级", "勇者之剑", "经验 75%", "音效", "升级", "取消",
                           "所有武器的伤害提高15%，暴击几率提高5%。可与天赋叠加。", "升级！Level up"}};

}  // namespace

// The sample screen drawn offscreen by the GL back-end in English and in Chinese.
class SampleScreenTest : public UITest, public ::testing::WithParamInterface<const Language*> {};

TEST_P(SampleScreenTest, OffscreenScreenshotShowsEveryTextWhole) {
    STILLSHOT_REQUIRE_GL(scene);
    const Language& language = *GetParam();
    // Twelve cards are enough to include the cooldown pie and to overflow the grid's view.
    const SampleScreen screen(*canvasRect, language.words, 12);
    Frame(2);
    for (Text* text : screen.texts) {
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->text;
        EXPECT_GT(text->layout().glyphs.size(), 0u) << text->text;
    }

    const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / language.file;
    // A picture left by an earlier run would otherwise satisfy the checks below.
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveScreenshot(scene, 720, 1280, path));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(720, 1280, rgba));
    // At x = 10 the point lies left of the grid, which starts at 30. The colour is the
    // background's 0.10, 0.13, 0.22 times 255.
    EXPECT_TRUE(Near(PixelFromBottom(rgba, 720, 1280, 10, 700), {26, 33, 56, 255}, 2));    // background
    EXPECT_TRUE(Near(PixelFromBottom(rgba, 720, 1280, 100, 520), {89, 217, 89, 255}, 3));  // the bar's fill
}

// Names go by position in Values; a third language needs its own name here, since test names must
// be unique.
INSTANTIATE_TEST_SUITE_P(Languages, SampleScreenTest, ::testing::Values(&english, &chinese), [](const auto& info) {
    return info.index == 0 ? std::string("English") : std::string("Chinese");
});

}  // namespace engine::test
