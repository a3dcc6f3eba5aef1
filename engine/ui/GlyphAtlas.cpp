/*
 * Places a text's glyphs on the newest atlas page, rendering just those the page lacks, and hands
 * back that page's texture with one entry per request. Place calls Fill, which asks Allocate for
 * room glyph by glyph. When a page runs out, a fresh one gets the whole request again, because one
 * texture must serve all of it. The pages, the epoch and the scratch buffer live in one static
 * Atlas reached through Data().
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// All four key fields go in, matching the equality test. The multiply between them makes their
// order count, and the last shift folds high bits into the low ones.
struct KeyHash {
    std::size_t operator()(const GlyphAtlas::GlyphKey& k) const {
        std::uint64_t h = k.font;
        h = h * 0x9E3779B97F4A7C15ull ^ k.codepoint;
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.pixelSize);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.style);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

constexpr int padding = 1;  // transparent pixels around each glyph, so bilinear sampling never bleeds

struct Page {
    std::shared_ptr<Texture> texture;
    std::unordered_map<GlyphAtlas::GlyphKey, GlyphAtlas::Entry, KeyHash> glyphs;
    int shelfX = padding, shelfY = padding, shelfHeight = 0;  // shelf packing, top to bottom

    // A size that would not fit an empty page is refused before the shelf moves: 1024 less 1 of
    // padding on each side leaves 1022. Otherwise glyphs go left to right: a 20 x 30 glyph at (1,
    // 1) moves shelfX to 22, and the next shelf starts at shelfY 32 if nothing taller joined.
    bool Allocate(int w, int h, int& x, int& y) {
        if (w + 2 * padding > GlyphAtlas::pageSize || h + 2 * padding > GlyphAtlas::pageSize) return false;
        if (shelfX + w + padding > GlyphAtlas::pageSize) {
            shelfY += shelfHeight + padding;
            shelfX = padding;
            shelfHeight = 0;
        }
        if (shelfY + h + padding > GlyphAtlas::pageSize) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + padding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

struct Atlas {
    std::vector<Page> pages;
    std::vector<Page> retired;
    std::uint64_t epoch = 1;
    std::vector<std::uint8_t> rgba;  // scratch for one glyph

    Page& NewPage() {
        Page page;
        page.texture = Texture::Create(GlyphAtlas::pageSize, GlyphAtlas::pageSize, Color(1, 1, 1, 0));
        page.texture->name = "UI glyph atlas " + std::to_string(pages.size());
        pages.push_back(std::move(page));
        return pages.back();
    }

    void StartOver() {
        retired = std::move(pages);
        pages.clear();
        ++epoch;
    }

    // Adds the missing glyphs to the page; false when they do not all fit.
    bool Fill(Page& page, const std::vector<GlyphAtlas::Request>& requests) {
        for (const auto& request : requests) {
            if (page.glyphs.count(request.key)) continue;
            const Font::GlyphBitmap glyph =
                request.font->Render(request.key.codepoint, request.key.pixelSize, request.key.style);
            GlyphAtlas::Entry entry;
            entry.left = glyph.left;
            entry.top = glyph.top;
            if (glyph.width > 0 && glyph.height > 0) {
                int x = 0, y = 0;
                // On failure the glyphs added so far stay on the page, and the requests after this
                // one are not tried.
                if (!page.Allocate(glyph.width, glyph.height, x, y)) return false;
                rgba.assign(glyph.alpha.size() * 4, 255);
                for (std::size_t i = 0; i < glyph.alpha.size(); ++i) rgba[i * 4 + 3] = glyph.alpha[i];
                page.texture->SetRegion(x, y, glyph.width, glyph.height, rgba.data());
                entry.width = glyph.width;
                entry.height = glyph.height;
                entry.uv = page.texture->UvRect(x, y, glyph.width, glyph.height);
            }
            page.glyphs.emplace(request.key, entry);
        }
        return true;
    }
};

Atlas& Data() {
    static Atlas atlas;
    return atlas;
}

}  // namespace

const Texture* GlyphAtlas::Place(const std::vector<Request>& requests, std::vector<Entry>& entries) {
    Atlas& atlas = Data();
    entries.clear();
    if (atlas.pages.empty()) atlas.NewPage();
    // Only the last page is looked at, so a glyph held by an older page is rendered again here.
    if (!atlas.Fill(atlas.pages.back(), requests)) {
        if (static_cast<int>(atlas.pages.size()) >= maxPages) atlas.StartOver();
        if (!atlas.Fill(atlas.NewPage(), requests)) {
            Debug::LogWarning("text: a text needs more glyphs than one atlas page holds; some are left out");
        }
    }
    const Page& page = atlas.pages.back();
    entries.reserve(requests.size());
    for (const auto& request : requests) {
        auto it = page.glyphs.find(request.key);
        // A glyph that found no room gets an empty entry, which keeps entries in step with
        // requests by index.
        entries.push_back(it == page.glyphs.end() ? Entry() : it->second);
    }
    return page.texture.get();
}

std::uint64_t GlyphAtlas::epoch() { return Data().epoch; }
std::size_t GlyphAtlas::pageCount() { return Data().pages.size(); }
void GlyphAtlas::Reset() { Data().StartOver(); }

}  // namespace engine
