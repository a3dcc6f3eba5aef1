#pragma once
// Lays out a text in a rectangle: characters from the font stack (per-character fallback), kerning, line breaks at
// spaces and between CJK characters (never before closing punctuation), alignment, truncation and best fit.
// Glyphs are rasterised at the on-screen pixel size (font size times the canvas scale) and positioned in canvas
// units. Measuring (preferred sizes) never touches the glyph atlas.

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// How a text is set, with the defaults of a new label: what a Text carries and the generator reads.
struct TextStyle {
    std::shared_ptr<Font> font;  // null = the default font stack (Font::Default())
    int fontSize = 14;           // canvas units (the em size)
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
};

// One layout's input: the style, and where and at what pixel size it is laid out.
struct TextGenerationSettings : TextStyle {
    Rect rect;                   // local rect to lay out in (canvas units)
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit
};

struct TextGlyph {
    Rect quad;         // local canvas units
    Rect uv;           // texture coordinates of the glyph on its atlas page
    bool box = false;  // the missing-glyph box
};

struct TextLayout {
    std::vector<TextGlyph> glyphs;
    const Texture* texture = nullptr;  // the atlas page of every glyph
    int fontSizeUsed = 0;              // after best fit
    int lineCount = 0;                 // lines shown
    int totalLineCount = 0;            // lines before truncation
    int characterCount = 0;            // code points laid out
    int missingGlyphCount = 0;         // boxes shown
    float width = 0;                   // widest line shown, canvas units
    float height = 0;                  // height of the lines shown, canvas units
    std::uint64_t atlasEpoch = 0;
};

class TextGenerator {
public:
    [[nodiscard]] static TextLayout Generate(std::string_view text, const TextGenerationSettings& settings);
    // The same into an existing layout, reusing its glyph list (a label laid out again allocates nothing).
    static void Generate(std::string_view text, const TextGenerationSettings& settings, TextLayout& into);
    // The width of the text on one line per explicit line break, at the font size (canvas units).
    [[nodiscard]] static float PreferredWidth(std::string_view text, const TextGenerationSettings& settings);
    // The height of the text wrapped at the settings' rect width (when wrapping), at the font size.
    [[nodiscard]] static float PreferredHeight(std::string_view text, const TextGenerationSettings& settings);
};

}  // namespace engine
