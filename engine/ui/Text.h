#pragma once
// A text label. Lays out again only when its text, font settings, rect or the canvas scale change; otherwise the
// last layout is drawn as it is. Its preferred size (for layout groups and size fitters) is the unwrapped width and
// the height wrapped at its rect width.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <optional>
#include <string>
#include <tuple>

namespace engine {

// Its font settings (font, fontSize, alignment, overflow, best fit, ...) are the TextStyle fields it carries.
class Text : public Graphic, public ILayoutElement, public TextStyle {
public:
    Text();

    std::string text;  // UTF-8

    [[nodiscard]] const Texture* mainTexture() const override;
    // The layout for the current settings and rect (laid out now if anything changed).
    const TextLayout& layout();
    [[nodiscard]] int lineCount() { return layout().lineCount; }
    [[nodiscard]] int missingGlyphCount() { return layout().missingGlyphCount; }
    [[nodiscard]] int fontSizeUsedForBestFit() { return layout().fontSizeUsed; }
    // The settings the layout uses (rect and canvas scale included).
    [[nodiscard]] TextGenerationSettings GenerationSettings() const;

    [[nodiscard]] float GetMinWidth() const override { return 0; }
    [[nodiscard]] float GetMinHeight() const override { return 0; }
    [[nodiscard]] float GetPreferredWidth() const override;
    [[nodiscard]] float GetPreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    [[nodiscard]] bool SettingsChanged(bool& layoutChanged) override;

private:
    using LayoutKey = std::tuple<std::string, const Font*, int, FontStyle, float, TextAnchor, HorizontalWrapMode,
                                 VerticalWrapMode, bool, int, int, float, float, float, float, float, std::uint64_t>;
    [[nodiscard]] LayoutKey KeyFor(const TextGenerationSettings& settings) const;

    std::optional<LayoutKey> layoutKey_;
    TextLayout layout_;
    mutable std::optional<std::pair<LayoutKey, float>> preferredWidth_;
    mutable std::optional<std::pair<LayoutKey, float>> preferredHeight_;
    std::optional<std::tuple<std::string, const Font*, int, FontStyle, float, HorizontalWrapMode, bool, int, int>>
        seenLayout_;
    std::optional<std::tuple<TextAnchor, VerticalWrapMode, float>> seenLook_;  // with the canvas scale
};

}  // namespace engine
