/*
 * Turns a label's text and style into glyph quads, with a cache in front of the layout and of both
 * preferred sizes. GenerationSettings() gathers the input, KeyFor() flattens it into a comparable
 * tuple, and the work is repeated when that tuple differs from the stored one. OnPopulateMesh()
 * goes through layout(), whereas mainTexture() reports the texture of the last layout and does not
 * start a new one.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Text::Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

const Texture* Text::mainTexture() const { return layout_.texture; }

TextGenerationSettings Text::GenerationSettings() const {
    TextGenerationSettings settings;
    // The cast copies just the style part. The default font goes into this copy, so the label's
    // own `font` stays null.
    static_cast<TextStyle&>(settings) = *this;
    if (!settings.font) settings.font = Font::Default();
    if (const auto* rect = RectTransform::Of(gameObject())) settings.rect = rect->rect();
    const Canvas* owner = canvas();
    settings.pixelsPerUnit = owner ? owner->scaleFactor() : 1.0f;
    return settings;
}

Text::LayoutKey Text::KeyFor(const TextGenerationSettings& s) const {
    return {text,
            s.font.get(),
            s.fontSize,
            s.fontStyle,
            s.lineSpacing,
            s.alignment,
            s.horizontalOverflow,
            s.verticalOverflow,
            s.resizeTextForBestFit,
            s.resizeTextMinSize,
            s.resizeTextMaxSize,
            s.rect.x,
            s.rect.y,
            s.rect.width,
            s.rect.height,
            s.pixelsPerUnit,
            GlyphAtlas::epoch()};
}

// The key is built before generating, which can move the atlas from epoch 3 to 4, say. Storing 3
// would make the next call miss and lay out again for nothing, so the epoch the layout ended with
// is stored instead.
const TextLayout& Text::layout() {
    const TextGenerationSettings settings = GenerationSettings();
    LayoutKey key = KeyFor(settings);
    if (layoutKey_ && *layoutKey_ == key && layout_.atlasEpoch == GlyphAtlas::epoch()) return layout_;
    TextGenerator::Generate(text, settings, layout_);
    std::get<16>(key) = layout_.atlasEpoch;  // laying out may have started the atlas over
    layoutKey_ = std::move(key);
    return layout_;
}

// The rect is blanked and the epoch slot zeroed in the key, so neither a resize nor a restarted
// atlas discards the cached width.
float Text::GetPreferredWidth() const {
    TextGenerationSettings settings = GenerationSettings();
    settings.rect = Rect();
    LayoutKey key = KeyFor(settings);
    std::get<16>(key) = 0;
    if (preferredWidth_ && preferredWidth_->first == key) return preferredWidth_->second;
    const float width = TextGenerator::PreferredWidth(text, settings);
    preferredWidth_ = std::make_pair(std::move(key), width);
    return width;
}

float Text::GetPreferredHeight() const {
    TextGenerationSettings settings = GenerationSettings();
    // The width stays in the key because wrapping depends on it. Position and height are dropped,
    // so sizing the label's height from this result does not invalidate it.
    settings.rect = Rect(0, 0, settings.rect.width, 0);
    LayoutKey key = KeyFor(settings);
    std::get<16>(key) = 0;
    if (preferredHeight_ && preferredHeight_->first == key) return preferredHeight_->second;
    const float height = TextGenerator::PreferredHeight(text, settings);
    preferredHeight_ = std::make_pair(std::move(key), height);
    return height;
}

bool Text::SettingsChanged(bool& layoutChanged) {
    layoutChanged =
        UpdateSnapshot(seenLayout_, std::tuple(text, font.get(), fontSize, fontStyle, lineSpacing, horizontalOverflow,
                                               resizeTextForBestFit, resizeTextMinSize, resizeTextMaxSize));
    // A new canvas scale means glyphs at a new pixel size.
    const Canvas* owner = canvas();
    // Taken before the results are joined with `||`, which would skip this snapshot whenever the
    // first one had changed and leave it out of date.
    const bool look =
        UpdateSnapshot(seenLook_, std::tuple(alignment, verticalOverflow, owner ? owner->scaleFactor() : 1.0f));
    // A new atlas means new texture coordinates.
    const bool atlas = layoutKey_ && layout_.atlasEpoch != GlyphAtlas::epoch();
    return layoutChanged || look || atlas;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    const TextLayout& result = layout();
    for (const TextGlyph& glyph : result.glyphs) {
        const Rect& q = glyph.quad;
        const Rect& uv = glyph.uv;
        vh.AddQuad({{q.xMin(), q.yMin(), 0}, color, uv.min()}, {{q.xMin(), q.yMax(), 0}, color, {uv.xMin(), uv.yMax()}},
                   {{q.xMax(), q.yMax(), 0}, color, uv.max()},
                   {{q.xMax(), q.yMin(), 0}, color, {uv.xMax(), uv.yMin()}});
    }
}

}  // namespace engine
