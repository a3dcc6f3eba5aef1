#include "UITestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Unicode.h"

#include <filesystem>
#include <fstream>

namespace engine::test {

namespace {

struct Strings {
    const char* file;
    const char* title;
    const char* gems;
    const char* level;  // with {n}
    const char* exp;
    const char* sound;
    const char* upgrade;
    const char* cancel;
    const char* description;
    const char* banner;
};

const Strings english = {"ui_sample_en.png",
                         "Equipment",
                         "12,345",
                         "Lv.",
                         "EXP 75%",
                         "Sound",
                         "Upgrade",
                         "Cancel",
                         "Raises the damage of every weapon by 15% and the chance of a critical "
                         "hit by 5%. Stacks with talents.",
                         "level up!"};
const Strings chinese = {"ui_sample_zh.png",
                         "装备",
                         "12,345",
                         "等级",
                         "经验 75%",
                         "音效",
                         "升级",
                         "取消",
                         "所有武器的伤害提高15%，暴击几率提高5%。可与天赋叠加。",
                         "升级！Level up"};

}  // namespace

// The sample widget screen: a top bar, a title with an outline, a scrolling grid of item cards, a progress bar, a
// toggle, two buttons and a wrapped description, drawn offscreen by the GL back-end in English and in Chinese.
class SampleScreenTest : public UITest, public ::testing::WithParamInterface<const Strings*> {
protected:
    Text& Label(Transform& parent, const std::string& content, int size, TextAnchor alignment,
                Color color = Color::White()) {
        RectTransform& rect = Child("Label", &parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = size;
        text.alignment = alignment;
        text.color = color;
        texts.push_back(&text);
        return text;
    }
    Image& Panel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                 Vector2 size, Color color, float radius = 0) {
        RectTransform& rect = Child(name, &parent, anchorMin, anchorMax, position, size);
        Image& image = rect.gameObject().AddComponent<Image>();
        image.color = color;
        image.cornerRadius = radius;
        return image;
    }

    void Build(const Strings& s) {
        Transform& root = *canvasRect;
        Panel("Background", root, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.10f, 0.13f, 0.22f, 1});

        // top bar with a gem counter
        Image& bar = Panel("TopBar", root, {0, 1}, {1, 1}, {0, -50}, {0, 100}, {0.05f, 0.07f, 0.12f, 1});
        Image& gemIcon =
            Panel("GemIcon", bar.transform(), {0, 0.5f}, {0, 0.5f}, {60, 0}, {56, 56}, {0.3f, 0.8f, 1, 1}, 28);
        (void)gemIcon;
        Image& counter =
            Panel("Counter", bar.transform(), {0, 0.5f}, {0, 0.5f}, {190, 0}, {180, 56}, {0, 0, 0, 0.35f}, 14);
        Label(counter.transform(), s.gems, 32, TextAnchor::MiddleCenter);

        // title with an outline
        RectTransform& title = Child("Title", &root, {0, 1}, {1, 1}, {0, -160}, {0, 90});
        Text& titleText = Label(title, s.title, 60, TextAnchor::MiddleCenter, {1, 0.9f, 0.5f, 1});
        auto& outline = titleText.gameObject().AddComponent<Outline>();
        outline.effectColor = {0.3f, 0.1f, 0, 1};
        outline.effectDistance = {3, -3};

        // a scrolling grid of item cards
        Image& view = Panel("Items", root, {0.5f, 1}, {0.5f, 1}, {0, -470}, {660, 500}, {0, 0, 0, 0.25f}, 20);
        view.gameObject().AddComponent<RectMask2D>();
        RectTransform& content = Child("Content", &view.transform(), {0, 1}, {1, 1}, {0, 0}, {0, 700}, {0.5f, 1});
        auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {145, 170};
        grid.spacing = {16, 16};
        grid.padding = {12, 12, 12, 12};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 4;
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = Ref<RectTransform>(&content);
        scroll.horizontal = false;
        const Color qualities[] = {{0.6f, 0.6f, 0.6f, 1},
                                   {0.3f, 0.75f, 0.3f, 1},
                                   {0.3f, 0.5f, 0.95f, 1},
                                   {0.65f, 0.35f, 0.9f, 1},
                                   {0.95f, 0.6f, 0.2f, 1}};
        for (int i = 0; i < 12; ++i) {
            RectTransform& card = RectTransform::Create("Card" + std::to_string(i), &content);
            Image& frame = card.gameObject().AddComponent<Image>();
            frame.color = qualities[i % 5];
            frame.cornerRadius = 16;
            card.gameObject().AddComponent<Button>();
            Image& icon = Panel("Icon", card, {0.5f, 1}, {0.5f, 1}, {0, -62}, {96, 96}, {1, 1, 1, 0.85f}, 48);
            if (i == 5) {  // a cooldown pie
                Image& pie = Panel("Cooldown", icon.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
                pie.type = Image::Type::Filled;
                pie.fillMethod = Image::FillMethod::Radial360;
                pie.fillOrigin = static_cast<int>(Image::Origin360::Top);
                pie.fillAmount = 0.35f;
            }
            RectTransform& level = Child("Level", &card, {0, 0}, {1, 0}, {0, 24}, {0, 40});
            Text& levelText =
                Label(level, std::string(s.level) + std::to_string(3 + i * 4), 26, TextAnchor::MiddleCenter);
            levelText.gameObject().AddComponent<Shadow>();
        }

        // progress bar
        Image& track = Panel("Track", root, {0.5f, 0}, {0.5f, 0}, {0, 520}, {600, 44}, {0, 0, 0, 0.5f}, 22);
        Image& fill =
            Panel("Fill", track.transform(), {0, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0.35f, 0.85f, 0.35f, 1}, 22);
        auto& slider = track.gameObject().AddComponent<Slider>();
        slider.fillRect = Ref<RectTransform>(&fill.rectTransform());
        slider.SetValue(0.75f);
        Label(track.transform(), s.exp, 28, TextAnchor::MiddleCenter);

        // a toggle
        RectTransform& toggleRow = Child("SoundToggle", &root, {0.5f, 0}, {0.5f, 0}, {0, 430}, {600, 60});
        Image& box = Panel("Box", toggleRow, {0, 0.5f}, {0, 0.5f}, {30, 0}, {52, 52}, {1, 1, 1, 1}, 10);
        Image& check =
            Panel("Check", box.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}, {0.2f, 0.6f, 0.2f, 1}, 6);
        auto& toggle = toggleRow.gameObject().AddComponent<Toggle>();
        toggle.graphic = Ref<Graphic>(&check);
        toggle.targetGraphic = Ref<Graphic>(&box);
        RectTransform& toggleLabel = Child("Text", &toggleRow, {0, 0}, {1, 1}, {40, 0}, {-80, 0});
        Label(toggleLabel, s.sound, 34, TextAnchor::MiddleLeft);

        // two buttons in a row
        RectTransform& buttons = Child("Buttons", &root, {0.5f, 0}, {0.5f, 0}, {0, 320}, {600, 100});
        auto& row = buttons.gameObject().AddComponent<HorizontalLayoutGroup>();
        row.spacing = 40;
        const char* captions[] = {s.upgrade, s.cancel};
        const Color colours[] = {{0.95f, 0.65f, 0.15f, 1}, {0.45f, 0.5f, 0.6f, 1}};
        for (int i = 0; i < 2; ++i) {
            RectTransform& b = RectTransform::Create(std::string("Button") + captions[i], &buttons);
            Image& face = b.gameObject().AddComponent<Image>();
            face.color = colours[i];
            face.cornerRadius = 24;
            auto& button = b.gameObject().AddComponent<Button>();
            if (i == 1) button.SetInteractable(false);
            Label(b, captions[i], 38, TextAnchor::MiddleCenter);
        }

        // a wrapped description and an upper-cased banner
        RectTransform& description = Child("Description", &root, {0.5f, 0}, {0.5f, 0}, {0, 170}, {620, 150});
        Label(description, s.description, 30, TextAnchor::UpperLeft, {0.85f, 0.88f, 0.95f, 1});
        RectTransform& banner = Child("Banner", &root, {0.5f, 0}, {0.5f, 0}, {0, 60}, {620, 70});
        Label(banner, Unicode::ToUpper(s.banner), 44, TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
    }

    std::vector<Text*> texts;
};

TEST_P(SampleScreenTest, OffscreenScreenshotShowsEveryTextWhole) {
    STILLSHOT_REQUIRE_GL(scene);
    const Strings& s = *GetParam();
    Build(s);
    Frame(2);
    for (Text* text : texts) {
        EXPECT_EQ(text->missingGlyphCount(), 0) << text->text;
        EXPECT_GT(text->layout().glyphs.size(), 0u) << text->text;
    }

    const std::filesystem::path path = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / s.file;
    std::filesystem::remove(path);
    ASSERT_TRUE(SaveScreenshot(scene, 720, 1280, path));
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);

    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(scene.GetSystem<RenderSystem>().RenderToPixels(720, 1280, rgba));
    EXPECT_TRUE(Near(PixelAt(rgba, 720, 1280, 10, 700), {26, 33, 56, 255}, 2));    // background
    EXPECT_TRUE(Near(PixelAt(rgba, 720, 1280, 100, 520), {89, 217, 89, 255}, 3));  // the bar's fill
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleScreenTest, ::testing::Values(&english, &chinese), [](const auto& info) {
    return info.index == 0 ? std::string("English") : std::string("Chinese");
});

}  // namespace engine::test
