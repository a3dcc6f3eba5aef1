#pragma once
// Fonts for UI text: a stack of font files tried in order for every character, so a mixed Chinese and Latin label
// is drawn whole. The default stack is DejaVu Sans (Latin, Cyrillic, Vietnamese) then Droid Sans Fallback (Chinese,
// Japanese, Korean), found through fontconfig. A character no font holds is drawn as a visible box. Sizes are in
// pixels (the em size). Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Font {
public:
    // The game's font stack (shared). Logs once when a font cannot be found; text then shows boxes.
    [[nodiscard]] static const std::shared_ptr<Font>& Default();
    // A stack of font files, tried in order. Files that cannot be read are skipped (one log line each).
    [[nodiscard]] static std::shared_ptr<Font> FromFiles(const std::vector<std::filesystem::path>& files,
                                                         std::string name);
    // The file fontconfig picks for a family name, if it really is that family.
    [[nodiscard]] static std::filesystem::path FindFamily(const std::string& family);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::uint32_t id() const { return id_; }
    [[nodiscard]] std::size_t faceCount() const { return faces_.size(); }
    [[nodiscard]] const std::filesystem::path& facePath(std::size_t face) const { return faces_[face].path; }

    // Vertical metrics of the first face at a size, in pixels (descent positive, below the baseline).
    struct LineMetrics {
        int ascent = 0;
        int descent = 0;
        int lineSkip = 0;
    };
    [[nodiscard]] LineMetrics Metrics(int pixelSize, FontStyle style);

    // How one character is drawn at a size: by which face (-1 = no face has it: a box, or nothing for invisible
    // characters), its advance and its ink box relative to the pen on the baseline (y up).
    struct GlyphMetrics {
        int face = -1;
        bool box = false;  // drawn as the missing-glyph box
        int advance = 0;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
    };
    [[nodiscard]] GlyphMetrics Glyph(char32_t c, int pixelSize, FontStyle style);
    // Extra space between two characters drawn by the same face (pixels, usually <= 0).
    [[nodiscard]] int Kerning(int face, char32_t previous, char32_t next, int pixelSize, FontStyle style);

    // The glyph's pixels: white with its coverage in alpha, rows from the top; `left` and `top` place the
    // bitmap's top-left corner relative to the pen (top measured upward from the baseline).
    struct GlyphBitmap {
        int width = 0, height = 0;
        int left = 0, top = 0;
        std::vector<std::uint8_t> alpha;
    };
    [[nodiscard]] GlyphBitmap Render(char32_t c, int pixelSize, FontStyle style);

private:
    struct Face {
        std::filesystem::path path;
        std::shared_ptr<std::vector<std::uint8_t>> data;
    };
    Font() = default;
    void* Handle(int face, int pixelSize, FontStyle style);  // TTF_Font*, opened on first use
    int FaceFor(char32_t c);

    std::string name_;
    std::uint32_t id_ = 0;
    std::vector<Face> faces_;
    struct Cache;
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
