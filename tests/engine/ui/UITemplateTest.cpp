/*
 * Builds a reward card from a JSON template and checks that its placement, widget settings and
 * child object survive instantiation, then tests how hex colours are parsed and printed. The
 * fixture adds component registration to the shared UI scene, because the template names its
 * components by type string. Data goes from JSON text to a stored prototype, from the prototype to
 * an object under the canvas, and from that live object to a second copy. The template store is
 * reached through static calls and so is shared between tests, which is why it is emptied after
 * each one.
 */
#include "UITestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"

#include <nlohmann/json.hpp>

namespace engine::test {

class UITemplateTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        RegisterUIComponents();
        RegisterUIComponents();  // twice is harmless
    }
    void TearDown() override { Templates::Clear(); }
};

TEST_F(UITemplateTest, TemplatesCarryRectTransformsAndWidgets) {
    const char* json = R"({
        "name": "RewardCard", "layer": "UI",
        "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                      "sizeDelta": [160, 200], "anchoredPosition": [20, -30]},
        "components": [
            {"type": "Image", "color": "#FF8000C0", "imageType": 2, "fillMethod": 0, "fillAmount": 0.5},
            {"type": "Button", "targetGraphic": "", "interactable": false},
            {"type": "VerticalLayoutGroup", "spacing": 8, "padding": {"left": 4, "top": 6}}
        ],
        "children": [
            {"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [100, 40]},
             "components": [{"type": "Text", "text": "x10", "fontSize": 26, "alignment": 4}]}
        ]
    })";
    const GameObject& prototype = Templates::Add("UITest/RewardCard", nlohmann::json::parse(json));
    GameObject& card = scene.Instantiate(prototype, canvasRect);
    RectTransform* rect = RectTransform::Of(card);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), Vector2(160, 200));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(20, -30));
    // top-left corner of the canvas, 20 right and 30 down
    EXPECT_NEAR(rect->position().x, 20.0f, 0.01f);
    // The anchor is the top edge of a canvas 1280 high, so y is 1280 - 30 = 1250. The pivot (0, 1)
    // makes position() the card's own top-left corner; with a centred pivot the same numbers would
    // describe its middle.
    EXPECT_NEAR(rect->position().y, 1250.0f, 0.01f);

    auto* image = card.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    // Alpha C0 is 192, and 192 / 255 = 0.753.
    EXPECT_NEAR(image->color.a, 0.753f, 0.002f);
    auto* button = card.GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->interactable());
    // The pointer must be this card's own Image, not the one on the prototype.
    EXPECT_EQ(button->targetGraphic.Get(), image);
    auto* group = card.GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->padding.top, 6);
    EXPECT_FLOAT_EQ(group->spacing, 8);

    Transform* label = card.transform().Find("Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->gameObject().GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "x10");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);

    // a live copy keeps its placement under another parent
    Frame();
    GameObject& copy = Instantiate(card, canvasRect);
    EXPECT_EQ(RectTransform::Of(copy)->anchoredPosition(), Vector2(20, -30));
    EXPECT_EQ(RectTransform::Of(copy)->anchorMin(), Vector2(0, 1));
}

TEST_F(UITemplateTest, HtmlColoursParseOrGiveTransparent) {
    struct Case {
        const char* text;
        bool parses;
        Color color;
    };
    const Case cases[] = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#000000", true, {0, 0, 0, 1}},
        {"FF8000", false, Color::Clear()},
        {"#GG0000", false, Color::Clear()},
        {"#FFF", false, Color::Clear()},
        {"", false, Color::Clear()},
        {"#FF8000 ", false, Color::Clear()},
    };
    for (const Case& c : cases) {
        Color parsed = Color::Red();
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, parsed), c.parses) << c.text;
        const Color value = ColorUtility::ParseHtmlString(c.text);
        // The tolerance is far below one colour step (1 / 255 = 0.0039), so a channel that is off
        // by one fails.
        EXPECT_NEAR(value.r, c.color.r, 1e-4f) << c.text;
        EXPECT_NEAR(value.g, c.color.g, 1e-4f) << c.text;
        EXPECT_NEAR(value.b, c.color.b, 1e-4f) << c.text;
        EXPECT_NEAR(value.a, c.color.a, 1e-4f) << c.text;
    }
    // Half of 255 is 127.5 and must print as 80 (128), so the channel is rounded up and not cut
    // down to 7F. The output has no leading #, which the parser above insists on.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({1, 0.5f, 0, 1}), "FF8000FF");
}

}  // namespace engine::test
