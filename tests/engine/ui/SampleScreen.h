/*
 * Builds a complete UI page in one constructor call and keeps pointers to its labels for the
 * caller to inspect. The Build methods run after the opaque full-screen background is made,
 * because later siblings are drawn over earlier ones. Panel and Label both get their rect from
 * Rect, which counts it in `widgets`; code that creates a rect directly has to count it itself.
 * The words are read only during construction, and afterwards the object just holds the results.
 */
#pragma once
// A screen in the style of the equipment page, built from the UI toolkit's widgets: a top bar of counters, a title
// with an outline, a scrolling grid of item cards (quality frame, icon, level with a shadow, name, button; one card
// with a cooldown pie), a progress bar, a toggle, two buttons, a wrapped description and an upper-cased banner.
// The picture tests draw it in each language; the UI benchmarks time its layout with many cards.

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Unicode.h"

#include <string>
#include <vector>

namespace engine::test {

// The words of the screen in one language.
struct SampleScreenTexts {
    // None of these strings may be null, and they need to live only until the SampleScreen
    // constructor returns, as the labels are given std::string text.
    const char* title;
    // Joined to the number without a space: "Lv." gives "Lv.1". A language that wants a gap has to
    // include it here.
    const char* level;  // before the card's level number
    const char* itemName;
    const char* exp;
    const char* sound;
    const char* upgrade;
    const char* cancel;
    const char* description;
    const char* banner;
};

// Owns none of what it builds: there is no destructor, so the rects stay under the canvas when
// this object goes, and the pointers below are good only while those rects exist.
class SampleScreen {
public:
    // Builds the screen under `canvas` (the root rect of a 720 x 1280 canvas) with `cards` item cards.
    SampleScreen(RectTransform& canvas, const SampleScreenTexts& words, int cards) {
        Panel("Background", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.10f, 0.13f, 0.22f, 1});
        BuildTopBar(canvas);
        BuildTitle(canvas, words);
        BuildCards(canvas, words, cards);
        BuildControls(canvas, words);
    }

    // In the order built: 10 fixed labels plus two a card, so 34 with 12 cards.
    std::vector<Text*> texts;   // every label
    std::vector<Text*> levels;  // one per card
    std::vector<Text*> names;   // one per card
    // 29 fixed rects plus 6 a card, and one more for the cooldown pie once there are more than
    // five cards: 12 cards make 102.
    int widgets = 0;            // rects made

private:
    // Inside this class the name Rect means this method and hides the type of the same name. The
    // pivot is not part of the placement, so a caller that needs another one sets it afterwards.
    RectTransform& Rect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
        RectTransform& rect = RectTransform::Create(name, &parent);
        rect.SetPlacement(anchorMin, anchorMax, position, size);
        ++widgets;
        return rect;
    }
    Image& Panel(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                 Vector2 size, Color color, float radius = 0) {
        Image& image = Rect(name, parent, anchorMin, anchorMax, position, size).gameObject().AddComponent<Image>();
        image.color = color;
        image.cornerRadius = radius;
        return image;
    }
    // A label filling `parent`.
    Text& Label(Transform& parent, const std::string& content, int size, TextAnchor alignment,
                Color color = Color::White()) {
        // Anchors from 0 to 1 with zero size make the label exactly as large as its parent, so a
        // caller sizes the text area by sizing the parent.
        Text& text = Rect("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = size;
        text.alignment = alignment;
        text.color = color;
        texts.push_back(&text);
        return text;
    }

    // gems, coins and energy in a row
    void BuildTopBar(RectTransform& canvas) {
        // With a centred pivot, a height of 100 at -50 from the top anchor covers the top 100
        // units.
        Image& bar = Panel("TopBar", canvas, {0, 1}, {1, 1}, {0, -50}, {0, 100}, {0.05f, 0.07f, 0.12f, 1});
        auto& row = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
        row.spacing = 12;
        row.padding = {20, 20, 20, 20};
        for (const char* count : {"12,345", "678", "20/20"}) {
            // Created without a placement because the row's layout group arranges it; this
            // bypasses Rect, hence the count by hand.
            RectTransform& counter = RectTransform::Create(count, &bar.transform());
            ++widgets;
            Image& back = counter.gameObject().AddComponent<Image>();
            back.color = {0, 0, 0, 0.35f};
            back.cornerRadius = 14;
            Label(counter, count, 30, TextAnchor::MiddleCenter);
        }
    }

    void BuildTitle(RectTransform& canvas, const SampleScreenTexts& words) {
        RectTransform& title = Rect("Title", canvas, {0, 1}, {1, 1}, {0, -160}, {0, 90});
        Text& text = Label(title, words.title, 60, TextAnchor::MiddleCenter, {1, 0.9f, 0.5f, 1});
        // The effect goes on the text's own object, beside the graphic it outlines, and not on the
        // title rect.
        auto& outline = text.gameObject().AddComponent<Outline>();
        outline.effectColor = {0.3f, 0.1f, 0, 1};
        outline.effectDistance = {3, -3};
    }

    // the scrolling grid of item cards, four a row
    void BuildCards(RectTransform& canvas, const SampleScreenTexts& words, int cards) {
        Image& view = Panel("Items", canvas, {0.5f, 1}, {0.5f, 1}, {0, -470}, {660, 500}, {0, 0, 0, 0.25f}, 20);
        view.gameObject().AddComponent<RectMask2D>();
        RectTransform& content = Rect("Content", view.transform(), {0, 1}, {1, 1}, {0, 0}, {0, 0});
        // With the pivot on the top edge, the height set by the size fitter grows downward and the
        // first row stays in place.
        content.SetPivot({0.5f, 1});
        auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
        // Four columns take 10 + 4 x 150 + 3 x 12 + 10 = 656 of the view's 660 units, so wider
        // cells or gaps would be cut off by the mask.
        grid.cellSize = {150, 190};
        grid.spacing = {12, 12};
        grid.padding = {10, 10, 10, 10};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = 4;
        // The height follows the number of rows: 12 cards make three, 10 + 3 x 190 + 2 x 12 + 10 =
        // 614, which overflows the 500-unit view and can scroll. Eight cards need only 412 and
        // fit.
        content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = Ref<RectTransform>(&content);
        scroll.horizontal = false;

        const Color qualities[] = {{0.6f, 0.6f, 0.6f, 1},
                                   {0.3f, 0.75f, 0.3f, 1},
                                   {0.3f, 0.5f, 0.95f, 1},
                                   {0.65f, 0.35f, 0.9f, 1},
                                   {0.95f, 0.6f, 0.2f, 1}};
        for (int i = 0; i < cards; ++i) {
            RectTransform& card = RectTransform::Create("Card" + std::to_string(i), &content);
            ++widgets;
            Image& frame = card.gameObject().AddComponent<Image>();
            // The five colours repeat, so card 5 looks like card 0 again.
            frame.color = qualities[i % 5];
            frame.cornerRadius = 16;
            card.gameObject().AddComponent<Button>();
            // A radius of half the 96-unit side turns the square into a disc.
            Image& icon = Panel("Icon", card, {0.5f, 1}, {0.5f, 1}, {0, -62}, {96, 96}, {1, 1, 1, 0.85f}, 48);
            // Only the sixth card gets the pie, so a screen of five cards or fewer has none.
            if (i == 5) {
                Image& pie = Panel("Cooldown", icon.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
                pie.type = Image::Type::Filled;
                pie.fillMethod = Image::FillMethod::Radial360;
                pie.fillOrigin = static_cast<int>(Image::Origin360::Top);
                pie.fillAmount = 0.35f;
            }
            RectTransform& level = Rect("Level", card, {0, 0}, {1, 0}, {0, 52}, {0, 34});
            // Levels run from 1 to 60 and start over: card 59 shows 60 and card 60 shows 1, which
            // keeps the label at two digits at most.
            Text& levelText =
                Label(level, std::string(words.level) + std::to_string(i % 60 + 1), 26, TextAnchor::MiddleCenter);
            levelText.gameObject().AddComponent<Shadow>();
            levels.push_back(&levelText);
            RectTransform& name = Rect("Name", card, {0, 0}, {1, 0}, {0, 20}, {0, 30});
            names.push_back(&Label(name, words.itemName, 20, TextAnchor::MiddleCenter));
        }
    }

    // the progress bar, the toggle, the buttons, the description and the banner
    void BuildControls(RectTransform& canvas, const SampleScreenTexts& words) {
        // From here on things hang from the bottom edge, while the grid hangs from the top. At a
        // height of 1280 the grid ends at 560 and this bar's top is at 542; a canvas more than 18
        // units shorter would make them overlap.
        Image& track = Panel("Track", canvas, {0.5f, 0}, {0.5f, 0}, {0, 520}, {600, 44}, {0, 0, 0, 0.5f}, 22);
        // The right anchor matches the slider value set below, so the fill covers 450 of the 600
        // units; change both together.
        Image& fill =
            Panel("Fill", track.transform(), {0, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0.35f, 0.85f, 0.35f, 1}, 22);
        auto& slider = track.gameObject().AddComponent<Slider>();
        slider.fillRect = Ref<RectTransform>(&fill.rectTransform());
        slider.SetValue(0.75f);
        Label(track.transform(), words.exp, 28, TextAnchor::MiddleCenter);

        RectTransform& toggleRow = Rect("SoundToggle", canvas, {0.5f, 0}, {0.5f, 0}, {0, 430}, {600, 60});
        Image& box = Panel("Box", toggleRow, {0, 0.5f}, {0, 0.5f}, {30, 0}, {52, 52}, {1, 1, 1, 1}, 10);
        Image& check =
            Panel("Check", box.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}, {0.2f, 0.6f, 0.2f, 1}, 6);
        auto& toggle = toggleRow.gameObject().AddComponent<Toggle>();
        toggle.graphic = Ref<Graphic>(&check);
        toggle.targetGraphic = Ref<Graphic>(&box);
        // Shifted by 40 and narrowed by 80, the text area loses 80 units on the left and none on
        // the right, which clears the box ending at 56.
        RectTransform& toggleLabel = Rect("Text", toggleRow, {0, 0}, {1, 1}, {40, 0}, {-80, 0});
        Label(toggleLabel, words.sound, 34, TextAnchor::MiddleLeft);

        RectTransform& buttons = Rect("Buttons", canvas, {0.5f, 0}, {0.5f, 0}, {0, 320}, {600, 100});
        auto& row = buttons.gameObject().AddComponent<HorizontalLayoutGroup>();
        row.spacing = 40;
        const char* captions[] = {words.upgrade, words.cancel};
        const Color colours[] = {{0.95f, 0.65f, 0.15f, 1}, {0.45f, 0.5f, 0.6f, 1}};
        for (int i = 0; i < 2; ++i) {
            // Placed by the row's layout group like the counters, so it is also counted by hand.
            RectTransform& b = RectTransform::Create(std::string("Button") + captions[i], &buttons);
            ++widgets;
            Image& face = b.gameObject().AddComponent<Image>();
            face.color = colours[i];
            face.cornerRadius = 24;
            auto& button = b.gameObject().AddComponent<Button>();
            // The second button shows the disabled look, so a picture holds both states.
            if (i == 1) button.SetInteractable(false);
            Label(b, captions[i], 38, TextAnchor::MiddleCenter);
        }

        RectTransform& description = Rect("Description", canvas, {0.5f, 0}, {0.5f, 0}, {0, 170}, {620, 150});
        Label(description, words.description, 30, TextAnchor::UpperLeft, {0.85f, 0.88f, 0.95f, 1});
        RectTransform& banner = Rect("Banner", canvas, {0.5f, 0}, {0.5f, 0}, {0, 60}, {620, 70});
        // The stored label text is the upper-cased form, so comparing it with words.banner fails
        // wherever that has small letters.
        Label(banner, Unicode::ToUpper(words.banner), 44, TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
    }
};

}  // namespace engine::test
