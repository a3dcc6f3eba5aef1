/*
 * Finds font files, loads them into memory and serves line heights, glyph metrics, kerning and
 * alpha bitmaps through SDL_ttf. A font is an ordered list of faces: FaceFor picks the first that
 * has a character, and Glyph stores that choice with the measured extents, which Render then uses.
 * Handle opens a face on demand for a size and style. Metrics are cached per font, while kerning
 * and bitmaps are worked out on each call. Characters without a usable face are measured and drawn
 * as hollow boxes, so text still lays out.
 */
#include "engine/ui/Font.h"

#include "engine/core/Debug.h"
#include "engine/ui/Unicode.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// The static runs the start-up once and keeps its outcome, so a failure is logged once and not
// retried. A library that is already running is left as it is.
bool InitTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Debug::LogError(std::string("text: cannot start the font renderer: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

int TtfStyle(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return TTF_STYLE_BOLD;
        case FontStyle::Italic:
            return TTF_STYLE_ITALIC;
        case FontStyle::BoldAndItalic:
            return TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
        case FontStyle::Normal:
        default:
            return TTF_STYLE_NORMAL;
    }
}

// Characters that take no room and show nothing (never a box).
bool IsInvisible(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

// Packs the style into the low 8 bits, the size into the next 16 and the character above them. For
// 'A' (0x41) at size 16 that gives 0x41001000 plus the style value.
std::uint64_t MetricsKey(char32_t c, int size, FontStyle style) {
    return (static_cast<std::uint64_t>(c) << 24) | (static_cast<std::uint64_t>(size & 0xFFFF) << 8) |
           static_cast<std::uint64_t>(style);
}

std::uint32_t NextFontId() {
    static std::uint32_t next = 1;
    return next++;
}

constexpr int maxOpenSizes = 96;  // open (face, size, style) handles kept per font before they are recycled
// Handle clamps larger requests to this size.
constexpr int maxPixelSize = 512;

}  // namespace

// Metrics are stored as plain values, so they stay valid when the handles they were read from are
// closed.
struct Font::Cache {
    // Keyed by face index, clamped pixel size and style.
    std::map<std::tuple<int, int, int>, TTF_Font*> handles;
    // Holds -1 for a character that no face provides, so the search is not repeated.
    std::unordered_map<char32_t, int> faceOf;
    std::unordered_map<std::uint64_t, GlyphMetrics> glyphs;
    std::map<std::pair<int, int>, LineMetrics> lines;

    // Fonts must not be closed once SDL_ttf has shut down, so in that case the pointers are only
    // dropped.
    void CloseAll() {
        if (TTF_WasInit() > 0) {
            for (auto& [key, handle] : handles) TTF_CloseFont(handle);
        }
        handles.clear();
    }
    ~Cache() { CloseAll(); }
};

// Defined here because destroying the owned cache needs the complete Cache type.
Font::~Font() = default;

// Returns an empty path when the family is not installed. The name must equal the first family
// name of the match exactly, including case.
std::filesystem::path Font::FindFamily(const std::string& family) {
    std::filesystem::path found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        // Both substitutions have to run before matching, as FcFontMatch expects a completed
        // pattern.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            FcChar8* name = nullptr;
            // fontconfig always answers with something; only take it when it is the family asked for.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
                family == reinterpret_cast<const char*>(name)) {
                // The string belongs to the match, so it is copied into the path before the match
                // is destroyed.
                found = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

// Built on the first call and shared afterwards. The order of the files is the order of
// preference: a character found in the first font is never taken from a later one. A missing font
// is logged and left out, and the later ones move up.
const std::shared_ptr<Font>& Font::Default() {
    static const std::shared_ptr<Font> font = [] {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path latin = FindFamily("DejaVu Sans");
        if (!latin.empty())
            files.push_back(latin);
        else
            Debug::LogError("text: font \"DejaVu Sans\" not found through fontconfig");
        std::filesystem::path cjk = FindFamily("Droid Sans Fallback");
        if (cjk.empty()) {
            const std::filesystem::path known = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
            // The error_code overload reports a failed check as false instead of throwing.
            std::error_code error;
            if (std::filesystem::exists(known, error)) cjk = known;
        }
        if (!cjk.empty())
            files.push_back(cjk);
        else
            Debug::LogError("text: font \"Droid Sans Fallback\" not found; Chinese and Japanese show boxes");
        // The fallback has no Hangul.
        const std::filesystem::path hangul = FindFamily("NanumGothic");
        if (!hangul.empty())
            files.push_back(hangul);
        else
            Debug::LogError("text: font \"NanumGothic\" not found; Korean shows boxes");
        return FromFiles(files, "Default");
    }();
    return font;
}

// Face indices count only the files that loaded: if the second of three cannot be read, the third
// becomes face 1. A font without faces is still returned.
std::shared_ptr<Font> Font::FromFiles(const std::vector<std::filesystem::path>& files, std::string name) {
    std::shared_ptr<Font> font(new Font());
    font->name_ = std::move(name);
    font->id_ = NextFontId();
    font->cache_ = std::make_unique<Cache>();
    InitTtf();
    for (const auto& path : files) {
        auto data = std::make_shared<std::vector<std::uint8_t>>();
        // Opened at the end so that tellg gives the file size.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (in) {
            const std::streamsize size = in.tellg();
            in.seekg(0);
            data->resize(size > 0 ? static_cast<std::size_t>(size) : 0);
            // A short read empties the buffer, so it is reported below like a file that did not
            // open.
            if (!in.read(reinterpret_cast<char*>(data->data()), size)) data->clear();
        }
        if (data->empty()) {
            Debug::LogError("text: cannot read font file " + path.string());
            continue;
        }
        font->faces_.push_back({path, std::move(data)});
    }
    return font;
}

// Returns null for a bad index, which includes the -1 from FaceFor. The font keeps ownership, and
// the pointer holds only until a later call recycles the handles, so fetch it again instead of
// storing it.
void* Font::Handle(int face, int pixelSize, FontStyle style) {
    if (face < 0 || face >= static_cast<int>(faces_.size()) || !InitTtf()) return nullptr;
    // Clamped before the key is made, so sizes 600 and 900 share the handle for 512.
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    const auto key = std::make_tuple(face, pixelSize, static_cast<int>(style));
    auto it = cache_->handles.find(key);
    if (it != cache_->handles.end()) return it->second;
    // At the limit all handles are closed together, and those still needed are reopened on their
    // next use.
    if (static_cast<int>(cache_->handles.size()) >= maxOpenSizes) cache_->CloseAll();
    const auto& data = *faces_[static_cast<std::size_t>(face)].data;
    // SDL does not copy this memory. The open font keeps reading from it, so the face data must
    // outlive the handle.
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands the stream to SDL_ttf, which closes it together with the font.
    TTF_Font* handle = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!handle) {
        Debug::LogError("text: cannot open " + faces_[static_cast<std::size_t>(face)].path.string() + ": " +
                        TTF_GetError());
        return nullptr;
    }
    // Set once, since the style is part of the key and a cached handle never changes it.
    TTF_SetFontStyle(handle, TtfStyle(style));
    TTF_SetFontKerning(handle, 1);
    cache_->handles.emplace(key, handle);
    return handle;
}

int Font::FaceFor(char32_t c) {
    auto it = cache_->faceOf.find(c);
    if (it != cache_->faceOf.end()) return it->second;
    int found = -1;
    for (int face = 0; face < static_cast<int>(faces_.size()) && found < 0; ++face) {
        // The size is arbitrary here, as only the presence of the glyph is asked for.
        auto* handle = static_cast<TTF_Font*>(Handle(face, 16, FontStyle::Normal));
        if (handle && TTF_GlyphIsProvided32(handle, static_cast<Uint32>(c)) != 0) found = face;
    }
    cache_->faceOf.emplace(c, found);
    return found;
}

// Measured on face 0 alone, so line height does not change when a character comes from a fallback
// face.
Font::LineMetrics Font::Metrics(int pixelSize, FontStyle style) {
    const auto key = std::make_pair(pixelSize, static_cast<int>(style));
    auto it = cache_->lines.find(key);
    if (it != cache_->lines.end()) return it->second;
    LineMetrics metrics;
    if (auto* handle = static_cast<TTF_Font*>(Handle(0, pixelSize, style))) {
        metrics.ascent = TTF_FontAscent(handle);
        // SDL_ttf gives the descent as a negative offset from the baseline; here it is stored as a
        // positive distance.
        metrics.descent = -TTF_FontDescent(handle);
        metrics.lineSkip = TTF_FontLineSkip(handle);
    } else {
        // No font at all: proportions of a common sans face, so boxes still lay out.
        metrics.ascent = static_cast<int>(std::lround(pixelSize * 0.93f));
        metrics.descent = static_cast<int>(std::lround(pixelSize * 0.24f));
        // Size 20 gives ascent 19, descent 5 and a line skip of 24.
        metrics.lineSkip = metrics.ascent + metrics.descent;
    }
    cache_->lines.emplace(key, metrics);
    return metrics;
}

// Invisible characters keep the default metrics. The other cases are a tab, a glyph provided by a
// face, a box, or nothing for a combining mark that no face has.
Font::GlyphMetrics Font::Glyph(char32_t c, int pixelSize, FontStyle style) {
    const std::uint64_t key = MetricsKey(c, pixelSize, style);
    auto it = cache_->glyphs.find(key);
    if (it != cache_->glyphs.end()) return it->second;
    GlyphMetrics metrics;
    if (c == '\t') {
        metrics = Glyph(' ', pixelSize, style);
        // A tab is a fixed four spaces wide and does not align to tab stops.
        metrics.advance *= 4;
    } else if (!IsInvisible(c)) {
        metrics.face = FaceFor(c);
        auto* handle = static_cast<TTF_Font*>(Handle(metrics.face, pixelSize, style));
        if (handle && TTF_GlyphMetrics32(handle, static_cast<Uint32>(c), &metrics.minX, &metrics.maxX, &metrics.minY,
                                         &metrics.maxY, &metrics.advance) == 0) {
            // provided
        } else if (!Unicode::IsCombiningMark(c)) {
            // No face has it: a hollow box the size of a capital letter.
            metrics = GlyphMetrics();
            metrics.box = true;
            // At size 20 the box is 11 wide and 14 high with 2 pixels on each side, so it spans x
            // 2 to 13 and advances 15. The minimums keep it visible at tiny sizes.
            const int width = std::max(3, static_cast<int>(std::lround(pixelSize * 0.55f)));
            const int height = std::max(4, static_cast<int>(std::lround(pixelSize * 0.72f)));
            const int side = std::max(1, static_cast<int>(std::lround(pixelSize * 0.08f)));
            metrics.minX = side;
            metrics.maxX = side + width;
            metrics.minY = 0;
            metrics.maxY = height;
            metrics.advance = width + 2 * side;
        } else {
            // A box here would add width after the base letter, so the mark is dropped.
            metrics = GlyphMetrics();
        }
    }
    cache_->glyphs.emplace(key, metrics);
    return metrics;
}

// Both characters are looked up in the one face given, so the result only makes sense when they
// share it. Gives 0 when the face cannot be opened.
int Font::Kerning(int face, char32_t previous, char32_t next, int pixelSize, FontStyle style) {
    auto* handle = static_cast<TTF_Font*>(Handle(face, pixelSize, style));
    if (!handle) return 0;
    return TTF_GetFontKerningSizeGlyphs32(handle, static_cast<Uint32>(previous), static_cast<Uint32>(next));
}

// Rows run from the top down. The left value counts from the pen and the top value from the
// baseline upward. An empty bitmap means there is nothing to draw.
Font::GlyphBitmap Font::Render(char32_t c, int pixelSize, FontStyle style) {
    GlyphBitmap bitmap;
    const GlyphMetrics metrics = Glyph(c, pixelSize, style);
    if (metrics.box) {
        const int w = metrics.maxX - metrics.minX, h = metrics.maxY - metrics.minY;
        // The outline is 1 pixel at size 20 and 2 at size 28.
        const int stroke = std::max(1, static_cast<int>(std::lround(pixelSize / 14.0f)));
        bitmap.width = w;
        bitmap.height = h;
        bitmap.left = metrics.minX;
        bitmap.top = metrics.maxY;
        bitmap.alpha.assign(static_cast<std::size_t>(w * h), 0);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool edge = x < stroke || y < stroke || x >= w - stroke || y >= h - stroke;
                if (edge) bitmap.alpha[static_cast<std::size_t>(y * w + x)] = 255;
            }
        }
        return bitmap;
    }
    auto* handle = static_cast<TTF_Font*>(Handle(metrics.face, pixelSize, style));
    if (!handle || metrics.maxX <= metrics.minX || metrics.maxY <= metrics.minY) return bitmap;
    // Drawn in white, since only the alpha channel is kept as coverage.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(handle, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    if (!surface) return bitmap;
    // Alpha must sit in the top byte for the shift below. Without a conversion both pointers name
    // the same surface.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        SDL_LockSurface(argb);
        // The bounds start inverted, so the first inked pixel sets them all. If there is none, x1
        // and y1 stay at -1 and the bitmap stays empty.
        int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
        auto alphaAt = [&](int x, int y) {
            // The pitch is in bytes and may include padding, so the row is found before indexing
            // by pixel.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            return static_cast<std::uint8_t>(row[x] >> 24);
        };
        for (int y = 0; y < argb->h; ++y) {
            for (int x = 0; x < argb->w; ++x) {
                if (alphaAt(x, y) == 0) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        if (x1 >= x0 && y1 >= y0) {
            // The surface starts at the pen unless the glyph reaches left of it; its baseline is at the ascent.
            const int originX = std::max(0, -metrics.minX);
            // Both bounds are inclusive: columns 3 to 9 make a width of 7.
            bitmap.width = x1 - x0 + 1;
            bitmap.height = y1 - y0 + 1;
            // With minX at -2 the pen lies at column 2, so ink starting in column 0 gives a left
            // of -2.
            bitmap.left = x0 - originX;
            // With an ascent of 19 and the first ink in row 5, the top is 14 above the baseline.
            bitmap.top = TTF_FontAscent(handle) - y0;
            bitmap.alpha.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
            for (int y = 0; y < bitmap.height; ++y) {
                for (int x = 0; x < bitmap.width; ++x) {
                    bitmap.alpha[static_cast<std::size_t>(y * bitmap.width + x)] = alphaAt(x0 + x, y0 + y);
                }
            }
        }
        SDL_UnlockSurface(argb);
        // Only a converted copy is freed here, otherwise the surface would be freed twice.
        if (argb != surface) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(surface);
    return bitmap;
}

}  // namespace engine
