/*
 * Measures and lays out text in whole-pixel glyph metrics, then converts the results to canvas
 * units. Text is decoded to code points, shaped into running pen positions, and broken into lines;
 * the preferred sizes stop there, while Generate() goes on to best fit, truncation, atlas
 * placement and quads. All of these steps work in one set of buffers per thread, so a measurement
 * is overwritten by the next one on that thread and has to be used before then.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Unicode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The characters of a text with their metrics at one pixel size.
struct Shaped {
    std::u32string chars;
    std::vector<Font::GlyphMetrics> metrics;
    std::vector<int> kern;    // with the previous character (same face), pixels
    std::vector<double> pen;  // pen position before character i, along the whole text, pixels
};

// Pen positions are running sums, so the width of any range is a subtraction. Advances 10 and 8
// with a kern of -1 between them give pen 0, 10, 17. The extra last element is the end of the
// text. Kerning needs two neighbours from the same face; across a font fallback it stays 0.
void Shape(const std::u32string& chars, Font& font, int pixelSize, FontStyle style, Shaped& s) {
    s.chars = chars;
    const std::size_t n = chars.size();
    s.metrics.resize(n);
    s.kern.assign(n, 0);
    s.pen.assign(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        s.metrics[i] = font.Glyph(chars[i], pixelSize, style);
        if (i > 0 && s.metrics[i].face >= 0 && s.metrics[i].face == s.metrics[i - 1].face) {
            s.kern[i] = font.Kerning(s.metrics[i].face, chars[i - 1], chars[i], pixelSize, style);
        }
        s.pen[i + 1] = s.pen[i] + s.kern[i] + s.metrics[i].advance;
    }
}

struct Line {
    std::size_t begin = 0, end = 0;  // characters [begin, end), trailing spaces left out
    double width = 0;                // pixels
};

// Width of characters [a, b) laid on one line (no kerning against what came before a).
double Width(const Shaped& s, std::size_t a, std::size_t b) {
    if (b <= a) return 0;
    return s.pen[b] - s.pen[a] - s.kern[a];
}

// Needs i >= 1. The order of the tests matters: white space stays with the line before it, and a
// break after white space wins over the no-break rules. A hyphen allows a break after it only
// inside a word, so "a-b" may split before b, while "-5" stays whole.
bool CanBreakBefore(const std::u32string& chars, std::size_t i) {
    const char32_t previous = chars[i - 1];
    const char32_t c = chars[i];
    if (Unicode::IsWhiteSpace(c)) return false;
    if (Unicode::IsWhiteSpace(previous)) return true;
    if (Unicode::IsNoBreakBefore(c) || Unicode::IsNoBreakAfter(previous)) return false;
    if (Unicode::IsBreakAnywhere(previous) || Unicode::IsBreakAnywhere(c)) return true;
    return previous == '-' && i >= 2 && !Unicode::IsWhiteSpace(chars[i - 2]);
}

// Lines of the text at a maximum width (pixels; infinity for no wrapping). `brokeWord` is set when a word had to
// be split because it was wider than a line.
void BreakLines(const Shaped& s, double maxWidth, bool& brokeWord, std::vector<Line>& lines) {
    lines.clear();
    const std::size_t n = s.chars.size();
    auto push = [&](std::size_t a, std::size_t b) {
        while (b > a && Unicode::IsWhiteSpace(s.chars[b - 1])) --b;
        lines.push_back({a, b, Width(s, a, b)});
    };
    brokeWord = false;
    if (n == 0) return;
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // 0 = no break opportunity on this line yet
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = s.chars[i];
        if (c == '\n') {
            push(lineStart, i);
            lineStart = ++i;
            lastBreak = 0;
            continue;
        }
        if (i > lineStart && CanBreakBefore(s.chars, i)) lastBreak = i;
        // White space never overflows a line; it hangs past the edge and push() trims it.
        // Requiring i > lineStart leaves at least one character on a line however narrow the box
        // is, which also guarantees that the loop advances. The 0.01 absorbs rounding in the
        // maximum width.
        if (i > lineStart && !Unicode::IsWhiteSpace(c) && Width(s, lineStart, i + 1) > maxWidth + 0.01) {
            std::size_t end = i;
            if (lastBreak > lineStart)
                end = lastBreak;
            else
                brokeWord = true;
            push(lineStart, end);
            lineStart = end;
            while (lineStart < n && Unicode::IsWhiteSpace(s.chars[lineStart])) ++lineStart;
            lastBreak = 0;
            // Scanning restarts at the new line's first character, because characters after the
            // break must be measured again from there.
            i = lineStart;
            continue;
        }
        ++i;
    }
    push(lineStart, n);
}

struct Measured {
    Shaped shaped;
    std::vector<Line> lines;
    Font::LineMetrics metrics;
    double lineHeight = 0;  // pixels between baselines
    bool brokeWord = false;
    int pixelSize = 0;
    // Line spacing affects only the gaps between baselines: ascent 12, descent 4 and line height
    // 20 make 16 for one line and 56 for three.
    [[nodiscard]] double BlockHeight(std::size_t count) const {
        if (count == 0) return 0;
        return metrics.ascent + metrics.descent + lineHeight * static_cast<double>(count - 1);
    }
    [[nodiscard]] double MaxWidth(std::size_t count) const {
        double w = 0;
        for (std::size_t i = 0; i < count && i < lines.size(); ++i) w = std::max(w, lines[i].width);
        return w;
    }
};

// Rounds to the nearest whole pixel size, never below 1: size 14 at scale 1.25 is 17.5 and becomes
// 18.
int PixelSize(int fontSize, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * std::max(pixelsPerUnit, 0.01f))));
}

// Into `m`, whose lists keep their capacity from one text to the next.
void Measure(const std::u32string& chars, const TextGenerationSettings& settings, int fontSize, bool wrap,
             Measured& m) {
    Font& font = settings.font ? *settings.font : *Font::Default();
    m.pixelSize = PixelSize(fontSize, settings.pixelsPerUnit);
    Shape(chars, font, m.pixelSize, settings.fontStyle, m.shaped);
    m.metrics = font.Metrics(m.pixelSize, settings.fontStyle);
    m.lineHeight = m.metrics.lineSkip * static_cast<double>(settings.lineSpacing);
    // At an infinite width no character overflows, so lines end only at explicit newlines.
    const double maxWidth = wrap ? settings.rect.width * static_cast<double>(settings.pixelsPerUnit)
                                 : std::numeric_limits<double>::infinity();
    BreakLines(m.shaped, maxWidth, m.brokeWord, m.lines);
}

// The lists one layout works in, reused by every text of the thread: laying out a text allocates nothing once
// they have grown (an all-ASCII text, such as a number, skips normalising: it is already composed).
struct Scratch {
    std::u32string chars;
    Measured measured;
    std::vector<GlyphAtlas::Request> requests;
    std::vector<std::size_t> owners;
    std::vector<GlyphAtlas::Entry> entries;
};
Scratch& Buffers() {
    thread_local Scratch scratch;
    return scratch;
}

// The returned reference is to the thread's buffer and holds until the next call on the same
// thread. The cast to unsigned matters where char is signed: bytes from 0x80 up would be negative
// and pass as ASCII.
const std::u32string& Prepare(std::string_view text) {
    std::u32string& chars = Buffers().chars;
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        chars.assign(text.begin(), text.end());
    } else {
        chars = Unicode::Decode(Unicode::Normalize(text));
    }
    return chars;
}

bool Wraps(const TextGenerationSettings& settings) { return settings.horizontalOverflow == HorizontalWrapMode::Wrap; }

}  // namespace

float TextGenerator::PreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    Measured& m = Buffers().measured;
    Measure(Prepare(text), settings, settings.fontSize, false, m);
    return static_cast<float>(m.MaxWidth(m.lines.size()) / std::max(settings.pixelsPerUnit, 0.01f));
}

// Uses the plain font size even when best fit is on, since best fit depends on the box height that
// this result may be used to choose.
float TextGenerator::PreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    Measured& m = Buffers().measured;
    Measure(Prepare(text), settings, settings.fontSize, Wraps(settings), m);
    return static_cast<float>(m.BlockHeight(m.lines.size()) / std::max(settings.pixelsPerUnit, 0.01f));
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings) {
    TextLayout layout;
    Generate(text, settings, layout);
    return layout;
}

void TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings, TextLayout& layout) {
    // The glyph list is taken out before the layout is reset and put back emptied, which keeps its
    // capacity.
    std::vector<TextGlyph> glyphs = std::move(layout.glyphs);
    glyphs.clear();
    layout = TextLayout{};
    layout.glyphs = std::move(glyphs);
    // Set here for the early return below, when no line is shown; Text compares this value to
    // decide whether its layout is still current.
    layout.atlasEpoch = GlyphAtlas::epoch();
    Scratch& scratch = Buffers();
    const std::u32string& chars = Prepare(text);
    Measured& m = scratch.measured;
    const double ppu = std::max(settings.pixelsPerUnit, 0.01f);
    const double boxWidth = settings.rect.width * ppu;
    const double boxHeight = settings.rect.height * ppu;
    const bool wrap = Wraps(settings);
    const bool truncate = settings.verticalOverflow == VerticalWrapMode::Truncate;

    // best fit: the largest size in [min, max] at which the text fits without splitting a word
    int fontSize = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        // If the minimum exceeds the maximum, both bounds become the maximum: 50 and 40 give 40 to
        // 40.
        const int low = std::max(1, std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize));
        const int high = std::max(low, settings.resizeTextMaxSize);
        // Binary search, which relies on a smaller size fitting whenever a larger one does. From
        // 10 to 40 with 27 the largest that fits, it tries 25, 33, 29, 27 and 28. If nothing fits,
        // the low bound is used.
        int lo = low, hi = high, best = low;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            Measure(chars, settings, mid, wrap, m);
            // The width test is needed besides `brokeWord`: a single character wider than the box,
            // or a line that does not wrap, overflows without splitting a word.
            const bool fits = m.BlockHeight(m.lines.size()) <= boxHeight + 0.5 &&
                              m.MaxWidth(m.lines.size()) <= boxWidth + 0.5 && !m.brokeWord;
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        fontSize = best;
    }
    // Measured again because the last size tried need not be the best one; in a search ending 27,
    // 28 the buffers still hold 28.
    Measure(chars, settings, fontSize, wrap, m);
    layout.fontSizeUsed = fontSize;
    layout.characterCount = static_cast<int>(chars.size());
    layout.totalLineCount = static_cast<int>(m.lines.size());

    std::size_t shown = m.lines.size();
    // Drops whole lines from the end, with half a pixel of tolerance. If even the first line is
    // too tall, none is left and the layout has no glyphs and no texture.
    if (truncate) {
        while (shown > 0 && m.BlockHeight(shown) > boxHeight + 0.5) --shown;
    }
    layout.lineCount = static_cast<int>(shown);
    const double blockHeight = m.BlockHeight(shown);
    layout.width = static_cast<float>(m.MaxWidth(shown) / ppu);
    layout.height = static_cast<float>(blockHeight / ppu);
    if (shown == 0) return;

    // glyphs on one atlas page
    Font& font = settings.font ? *settings.font : *Font::Default();
    std::vector<GlyphAtlas::Request>& requests = scratch.requests;
    std::vector<std::size_t>& owners = scratch.owners;
    requests.clear();
    owners.clear();
    // `requests` and `owners` grow together, so entry k belongs to character owners[k], and
    // `owners` is in ascending order. Skipped characters still take up space, because their
    // advance is already in the pen positions.
    for (std::size_t li = 0; li < shown; ++li) {
        for (std::size_t i = m.lines[li].begin; i < m.lines[li].end; ++i) {
            const Font::GlyphMetrics& g = m.shaped.metrics[i];
            if (g.face < 0 && !g.box) continue;
            if (Unicode::IsWhiteSpace(m.shaped.chars[i])) continue;
            requests.push_back({{font.id(), m.shaped.chars[i], m.pixelSize, settings.fontStyle}, &font});
            owners.push_back(i);
        }
    }
    std::vector<GlyphAtlas::Entry>& entries = scratch.entries;
    layout.texture = GlyphAtlas::Place(requests, entries);
    // Read again after placing, which may have restarted the atlas; the texture coordinates belong
    // to this epoch.
    layout.atlasEpoch = GlyphAtlas::epoch();

    // place the lines: block aligned vertically, each line horizontally, in whole pixels from the rect's corner
    const Rect& r = settings.rect;
    const double vertical = VerticalFraction(settings.alignment);                       // 1 = top
    const double horizontal = HorizontalFraction(settings.alignment);                   // 0 = left
    // A box of 100 and a block of 40 give offsets of 0, 30 and 60 for fractions 1, 0.5 and 0. A
    // block taller than its box gets a negative offset unless it is top-aligned, and so starts
    // above the rect.
    const double topOffset = std::round((boxHeight - blockHeight) * (1.0 - vertical));  // pixels below the rect top
    std::size_t next = 0;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = m.lines[li];
        const double baseline = topOffset + m.metrics.ascent + m.lineHeight * static_cast<double>(li);  // below top
        const double lineLeft = std::round((boxWidth - line.width) * horizontal);
        // Includes the first character's kern, as Width() does, so that character starts exactly
        // at `lineLeft`.
        const double penStart = m.shaped.pen[line.begin] + m.shaped.kern[line.begin];
        // `next` carries on from line to line: `owners` is ascending, so a line's glyphs are those
        // before its end that have not been placed yet.
        for (; next < owners.size() && owners[next] < line.end; ++next) {
            const std::size_t i = owners[next];
            const GlyphAtlas::Entry& entry = entries[next];
            if (entry.width <= 0 || entry.height <= 0) continue;
            const double penX = lineLeft + m.shaped.pen[i] + m.shaped.kern[i] - penStart;
            const double x = penX + entry.left;
            const double top = baseline - entry.top;  // pixels below the rect top
            TextGlyph glyph;
            // Pixel offsets run down from the rect's top while canvas y runs up. With yMax 50, top
            // 12, height 10 and 2 pixels per unit, the quad's lower edge is 50 - 22 / 2 = 39 and
            // its height 5.
            glyph.quad =
                Rect(static_cast<float>(r.xMin() + x / ppu), static_cast<float>(r.yMax() - (top + entry.height) / ppu),
                     static_cast<float>(entry.width / ppu), static_cast<float>(entry.height / ppu));
            glyph.uv = entry.uv;
            glyph.box = m.shaped.metrics[i].box;
            if (glyph.box) ++layout.missingGlyphCount;
            layout.glyphs.push_back(glyph);
        }
    }
}

}  // namespace engine
