#pragma once
// The glyph atlas: rendered glyphs packed into shared textures (1024 x 1024 pages, white with coverage in alpha), so
// every text draws from one texture. A text asks for all its glyphs on one page at once; when the page is full a
// new one starts. After too many pages the atlas starts over and its epoch grows, which tells texts to lay out
// again; the pages it dropped stay alive until the next start-over, so a frame being drawn never loses a texture.
// Main thread only.

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    static constexpr int pageSize = 1024;
    static constexpr int maxPages = 4;

    struct GlyphKey {
        std::uint32_t font = 0;
        char32_t codepoint = 0;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        bool operator==(const GlyphKey&) const = default;
    };
    // A glyph on a page: its size in pixels, its placement relative to the pen, and its texture coordinates.
    struct Entry {
        int width = 0;
        int height = 0;
        int left = 0;  // bitmap left edge relative to the pen
        int top = 0;   // bitmap top edge above the baseline
        Rect uv;
    };
    struct Request {
        GlyphKey key;
        Font* font = nullptr;
    };

    // Every requested glyph on one page; `entries` gets one entry per request (blank glyphs have zero size).
    // Returns the page's texture.
    [[nodiscard]] static const Texture* Place(const std::vector<Request>& requests, std::vector<Entry>& entries);
    [[nodiscard]] static std::uint64_t epoch();
    [[nodiscard]] static std::size_t pageCount();
    // Start over (tests, or a language change with many new glyphs).
    static void Reset();
};

}  // namespace engine
