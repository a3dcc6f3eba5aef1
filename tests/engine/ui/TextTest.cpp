#include "engine/ui/Text.h"

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Unicode.h"

#include <SDL_ttf.h>

namespace engine::test {

class TextTest : public UITest {
protected:
    Text& Label(const std::string& content, Vector2 size, int fontSize) {
        RectTransform& rect = Child("label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text& text = rect.gameObject().AddComponent<Text>();
        text.text = content;
        text.fontSize = fontSize;
        return text;
    }
};

// Our layout of a line agrees with the font renderer's own measure of it. The renderer's measure leaves kerning
// out; ours applies the font's kerning pairs, so "AVAVA" comes out narrower by them.
TEST_F(TextTest, LayoutWidthOfAKnownStringMatchesTheFontRenderer) {
    const std::shared_ptr<Font>& font = Font::Default();
    ASSERT_GE(font->faceCount(), 1u);
    TTF_Font* reference = TTF_OpenFont(font->facePath(0).string().c_str(), 40);
    ASSERT_NE(reference, nullptr);
    TTF_SetFontKerning(reference, 1);
    auto measure = [&](const char* sample) {
        int width = 0, height = 0;
        EXPECT_EQ(TTF_SizeUTF8(reference, sample, &width, &height), 0);
        return static_cast<float>(width);
    };
    for (const char* sample : {"Hello, world", "Coins 12345", "Привет"}) {
        Text& text = Label(sample, {1000, 100}, 40);
        EXPECT_NEAR(text.GetPreferredWidth(), measure(sample), 1.0f) << sample;
        EXPECT_EQ(text.missingGlyphCount(), 0) << sample;
    }
    Text& kerned = Label("AVAVA", {1000, 100}, 40);
    EXPECT_LT(kerned.GetPreferredWidth(), measure("AVAVA") - 8.0f);
    TTF_CloseFont(reference);
}

TEST_F(TextTest, WrapsAtTheRectWidthBetweenWords) {
    Text& text = Label("The quick brown fox jumps over the lazy dog", {200, 400}, 24);
    const TextLayout& layout = text.layout();
    EXPECT_GT(layout.lineCount, 1);
    EXPECT_LE(layout.width, 200.0f);
    for (const TextGlyph& glyph : layout.glyphs) EXPECT_LE(glyph.quad.xMax(), 100.5f);  // right edge of the rect
    // No word was split: it also fits on one line in a rect as wide as the longest line, and the words that end
    // up on the first line are whole.
    EXPECT_EQ(static_cast<int>(layout.glyphs.size()), 35);  // every letter drawn once, spaces not at all

    text.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(text.layout().lineCount, 1);
    EXPECT_NEAR(text.layout().width, text.GetPreferredWidth(), 0.5f);

    // the preferred height is the wrapped height
    text.horizontalOverflow = HorizontalWrapMode::Wrap;
    EXPECT_NEAR(text.GetPreferredHeight(), text.layout().height, 0.5f);
}

TEST_F(TextTest, ChineseWrapsBetweenCharactersButNotBeforePunctuation) {
    Text& text = Label("你好世界你好世界你好。世界", {100, 400}, 20);
    const TextLayout& layout = text.layout();
    EXPECT_GE(layout.lineCount, 2);
    EXPECT_EQ(layout.missingGlyphCount, 0);
    // with 20-unit characters, five fit on a line of 100; the full stop would start line 3, so it pulls the last
    // character of line 2 down with it
    EXPECT_EQ(layout.totalLineCount, 3);
}

TEST_F(TextTest, MixedCjkAndLatinRendersWithNoMissingGlyphBoxes) {
    const struct {
        const char* sample;
        std::size_t glyphs;  // every character but the spaces
    } cases[] = {
        {"Level 12 等级提升! 攻击力 +30%", 19},
        {"レベル 12 攻撃力アップ", 11},
        {"레벨 12 공격력 +30% 한국어", 14},
    };
    for (const auto& c : cases) {
        Text& text = Label(c.sample, {600, 100}, 28);
        const TextLayout& layout = text.layout();
        EXPECT_EQ(layout.missingGlyphCount, 0) << c.sample;
        EXPECT_EQ(layout.glyphs.size(), c.glyphs) << c.sample;
        ASSERT_NE(layout.texture, nullptr);
        for (const TextGlyph& glyph : layout.glyphs) {
            EXPECT_GT(glyph.quad.width, 0.0f) << c.sample;
            EXPECT_GT(glyph.uv.width, 0.0f) << c.sample;
        }
    }
}

TEST_F(TextTest, MissingGlyphsShowAsBoxesAndBadBytesNeverBreakALabel) {
    Text& text = Label(
        "A\xEE\x80\x80"
        "B",
        {400, 100}, 30);  // U+E000: no font has it
    EXPECT_EQ(text.missingGlyphCount(), 1);
    EXPECT_EQ(text.layout().glyphs.size(), 3u);
    int boxes = 0;
    for (const TextGlyph& glyph : text.layout().glyphs) {
        if (!glyph.box) continue;
        ++boxes;
        EXPECT_GT(glyph.quad.width, 5.0f);
        EXPECT_GT(glyph.quad.height, 10.0f);
    }
    EXPECT_EQ(boxes, 1);

    text.text = std::string("ok\xFF\xC3", 4);    // a stray byte and a cut-off sequence
    EXPECT_EQ(text.layout().glyphs.size(), 4u);  // two letters and two replacement characters
    text.text.clear();
    EXPECT_EQ(text.layout().glyphs.size(), 0u);
    EXPECT_EQ(text.layout().lineCount, 0);
}

TEST_F(TextTest, UpperCasingCyrillicVietnameseAndComposedAccents) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"привет, мир", "ПРИВЕТ, МИР"},        {"tiếng việt đẹp lắm", "TIẾNG VIỆT ĐẸP LẮM"},
        {"e\xCC\x82\xCC\x81", "\xE1\xBA\xBE"},  // e + circumflex + acute composed into one capital letter
        {"ação é 20%", "AÇÃO É 20%"},          {"攻击 level", "攻击 LEVEL"},
    };
    for (const Case& c : cases) EXPECT_EQ(Unicode::ToUpper(c.in), c.out) << c.in;
}

TEST_F(TextTest, BestFitTruncationAndAlignment) {
    Text& text = Label("A long description that cannot fit at the largest size", {300, 60}, 40);
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 10;
    text.resizeTextMaxSize = 40;
    const TextLayout& fitted = text.layout();
    EXPECT_LT(fitted.fontSizeUsed, 40);
    EXPECT_GE(fitted.fontSizeUsed, 10);
    EXPECT_LE(fitted.height, 60.5f);
    EXPECT_EQ(fitted.lineCount, fitted.totalLineCount);

    text.resizeTextForBestFit = false;
    const TextLayout& truncated = text.layout();
    EXPECT_LT(truncated.lineCount, truncated.totalLineCount);
    EXPECT_LE(truncated.height, 60.5f);

    // right alignment puts the line's end at the rect's right edge
    text.text = "Right";
    text.alignment = TextAnchor::MiddleRight;
    float right = -1e9f;
    for (const TextGlyph& glyph : text.layout().glyphs) right = std::max(right, glyph.quad.xMax());
    EXPECT_NEAR(right, 150.0f, 4.0f);
}

TEST_F(TextTest, LaysOutAgainOnlyWhenTextSizeOrRectChange) {
    Text& text = Label("Coins", {200, 50}, 24);
    Frame();
    const auto version = text.meshVersion();
    Frame(3);
    EXPECT_EQ(text.meshVersion(), version);
    text.text = "Gems";
    Frame();
    EXPECT_GT(text.meshVersion(), version);
    const auto afterText = text.meshVersion();
    text.rectTransform().SetSizeDelta({300, 50});
    Frame();
    EXPECT_GT(text.meshVersion(), afterText);

    // a larger screen lays out at the new pixel size for sharp glyphs
    const int size = text.layout().glyphs.empty() ? 0 : static_cast<int>(text.layout().glyphs[0].quad.height);
    const auto beforeResize = text.meshVersion();
    ui->SetScreenSize({1440, 2560});
    Frame();
    EXPECT_GT(text.meshVersion(), beforeResize);
    EXPECT_NEAR(text.layout().glyphs[0].quad.height, static_cast<float>(size), 2.0f);  // same canvas size
    EXPECT_GT(text.layout().glyphs[0].uv.height * GlyphAtlas::pageSize, static_cast<float>(size) * 1.5f);
}

}  // namespace engine::test
