#pragma once
// The glyph atlas: rendered glyphs packed into shared UI textures (1024 x 1024 pages, white with coverage in
// alpha), so every text draws from one texture. A text asks for all its glyphs on one page at once; when the page
// is full a new one starts. After too many pages the atlas starts over and its epoch grows, which tells texts to
// lay out again. Main thread only.

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UITextures.h"

#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxPages = 8;

    struct GlyphKey {
        std::uint32_t font = 0;
        char32_t codepoint = 0;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        bool operator==(const GlyphKey&) const = default;
    };
    // A glyph on a page: pixels in the page (from its top-left) and placement relative to the pen.
    struct Entry {
        Rect pixels;        // x, y from the top-left of the page
        int left = 0;       // bitmap left edge relative to the pen
        int top = 0;        // bitmap top edge above the baseline
        Vector4 uv{0.0f};   // u left, v top, u right, v bottom
    };
    struct Request {
        GlyphKey key;
        Font* font = nullptr;
    };

    // Every requested glyph on one page; `entries` gets one entry per request (empty glyphs have zero size).
    // Returns the page's texture.
    [[nodiscard]] static TextureId Place(const std::vector<Request>& requests, std::vector<Entry>& entries);
    [[nodiscard]] static std::uint64_t epoch();
    [[nodiscard]] static std::size_t pageCount();
    // Drop every page (tests, or a language change with many new glyphs).
    static void Reset();
};

}  // namespace engine
