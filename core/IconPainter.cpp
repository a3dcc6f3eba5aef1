#include "core/IconPainter.h"

#include "core/IconGlyphs.h"
#include "core/SpriteAsset.h"

#include <algorithm>
#include <array>
#include <cmath>

using engine::Color;
using engine::Vector2;

namespace {

// shapes placed in pixel space
// The painter evaluates signed distances per pixel; plain float math and per-part bounds keep that cheap
// (a sprite is a few thousand pixels and a symbol a dozen parts, most of them far from any given pixel).

struct P2 {
    float x, y;
};

struct PlacedPart {
    IconGlyphs::Part::Kind kind;
    bool cut;
    std::vector<P2> points;        // pixels
    float radius;                  // pixels
    P2 halfSize;                   // pixels (box)
    float cosA, sinA;              // box: pixel -> box frame rotation; arc: pixel -> frame with the arc about +y
    float arcSin, arcCos;          // arc: sine and cosine of half its opening
    float halfWidth;               // arc stroke, pixels
    float minX, minY, maxX, maxY;  // bounds in pixels, grown by the margin
};

struct PlacedShape {
    std::vector<PlacedPart> parts;
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};

// Shape units (y up) to pixels (y down): p' = centre + R(rotation) * p * scale, y flipped.
PlacedShape Place(const IconGlyphs::Shape& shape, Vector2 centre, float scale, float rotationDeg, float margin) {
    const float a = rotationDeg * engine::math::deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    auto map = [&](Vector2 p) {
        const float x = (p.x * c - p.y * s) * scale;
        const float y = (p.x * s + p.y * c) * scale;
        return P2{centre.x + x, centre.y - y};
    };
    PlacedShape placed;
    for (const IconGlyphs::Part& part : shape) {
        PlacedPart out{part.kind,
                       part.cut,
                       {},
                       part.radius * scale,
                       {part.halfSize.x * scale, part.halfSize.y * scale},
                       std::cos(a),
                       std::sin(a),
                       0,
                       1,
                       part.halfWidth * scale,
                       1e9f,
                       1e9f,
                       -1e9f,
                       -1e9f};
        if (part.kind == IconGlyphs::Part::Kind::Arc) {
            // turn the arc's middle onto +y; y is flipped to pixels below
            const float half = std::min(std::abs(part.toDeg - part.fromDeg), 360.0f) * 0.5f * engine::math::deg2Rad;
            const float turn =
                engine::math::pi * 0.5f - ((part.fromDeg + part.toDeg) * 0.5f * engine::math::deg2Rad + a);
            out.cosA = std::cos(turn);
            out.sinA = std::sin(turn);
            out.arcSin = std::sin(half);
            out.arcCos = std::cos(half);
        }
        for (Vector2 p : part.points) out.points.push_back(map(p));
        float reach = out.radius;
        if (part.kind == IconGlyphs::Part::Kind::Box) reach = std::hypot(out.halfSize.x, out.halfSize.y);
        if (part.kind == IconGlyphs::Part::Kind::Arc) reach = out.radius + out.halfWidth;
        for (const P2& p : out.points) {
            out.minX = std::min(out.minX, p.x - reach - margin);
            out.maxX = std::max(out.maxX, p.x + reach + margin);
            out.minY = std::min(out.minY, p.y - reach - margin);
            out.maxY = std::max(out.maxY, p.y + reach + margin);
        }
        if (!out.cut) {
            placed.minX = std::min(placed.minX, out.minX);
            placed.maxX = std::max(placed.maxX, out.maxX);
            placed.minY = std::min(placed.minY, out.minY);
            placed.maxY = std::max(placed.maxY, out.maxY);
        }
        placed.parts.push_back(std::move(out));
    }
    return placed;
}

float SegmentDistance(float px, float py, const P2& a, const P2& b) {
    const float pax = px - a.x, pay = py - a.y;
    const float bax = b.x - a.x, bay = b.y - a.y;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy);
}

float PolygonDistance(float px, float py, const std::vector<P2>& corners) {
    // written out flat: this loop is most of the painting time
    const std::size_t n = corners.size();
    if (n < 3) return 1e9f;
    const P2* v = corners.data();
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        float t = (wx * ex + wy * ey) / (ex * ex + ey * ey);
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        const float bx = wx - ex * t, by = wy - ey * t;
        const float b2 = bx * bx + by * by;
        if (b2 < d) d = b2;
        const bool c1 = py >= v[i].y;
        const bool c2 = py < v[j].y;
        const bool c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float PartDistance(const PlacedPart& part, float px, float py) {
    switch (part.kind) {
        case IconGlyphs::Part::Kind::Circle:
            return std::hypot(px - part.points[0].x, py - part.points[0].y) - part.radius;
        case IconGlyphs::Part::Kind::Segment:
            return SegmentDistance(px, py, part.points[0], part.points[1]) - part.radius;
        case IconGlyphs::Part::Kind::Box: {
            // into the box's frame (pixel y runs down, so the turn flips)
            const float dx = px - part.points[0].x, dy = py - part.points[0].y;
            const float lx = std::abs(dx * part.cosA - dy * part.sinA);
            const float ly = std::abs(dx * part.sinA + dy * part.cosA);
            const float qx = lx - part.halfSize.x + part.radius, qy = ly - part.halfSize.y + part.radius;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - part.radius;
        }
        case IconGlyphs::Part::Kind::Polygon:
            return PolygonDistance(px, py, part.points);
        case IconGlyphs::Part::Kind::Arc: {
            const float dx = px - part.points[0].x, dy = part.points[0].y - py;  // y up
            const float lx = std::abs(dx * part.cosA - dy * part.sinA);
            const float ly = dx * part.sinA + dy * part.cosA;
            const float d = part.arcCos * lx > part.arcSin * ly
                                ? std::hypot(lx - part.arcSin * part.radius, ly - part.arcCos * part.radius)
                                : std::abs(std::hypot(lx, ly) - part.radius);
            return d - part.halfWidth;
        }
    }
    return 1e9f;
}

// Distance to the shape; parts whose bounds miss the pixel are skipped: beyond the margin they cannot change
// what the pixel shows.
float ShapeDistance(const PlacedShape& shape, float px, float py, float far) {
    float d = far;
    for (const PlacedPart& part : shape.parts) {
        if (px < part.minX || px > part.maxX || py < part.minY || py > part.maxY) continue;
        const float dp = PartDistance(part, px, py);
        d = part.cut ? std::max(d, -dp) : std::min(d, dp);
    }
    return d;
}

// Where a layer needs exact distances: each grid cell is outside, inside or on an edge of the shape.
class LayerGrid {
public:
    // `outside` and `inside`: how far beyond or within the outline the layer's bands reach, in pixels.
    LayerGrid(const PlacedShape& shape, int width, int height, int cell, float outside, float inside)
        : shape_(shape), columns_(width / cell + 2) {
        if (shape.parts.empty()) return;
        const int rows = height / cell + 2;
        std::vector<float> corners(static_cast<std::size_t>(columns_) * rows);
        for (int gy = 0; gy < rows; ++gy) {
            for (int gx = 0; gx < columns_; ++gx) {
                corners[gy * columns_ + gx] =
                    ShapeDistance(shape, static_cast<float>(gx * cell), static_cast<float>(gy * cell), farAway);
            }
        }
        states_.resize(static_cast<std::size_t>(columns_) * rows, State::Edge);
        // every pixel centre of a cell lies within half its diagonal of some corner
        const float halfDiagonal = static_cast<float>(cell) * 0.7072f;
        for (int gy = 0; gy + 1 < rows; ++gy) {
            for (int gx = 0; gx + 1 < columns_; ++gx) {
                const float c[4] = {corners[gy * columns_ + gx], corners[gy * columns_ + gx + 1],
                                    corners[(gy + 1) * columns_ + gx], corners[(gy + 1) * columns_ + gx + 1]};
                const float low = std::min({c[0], c[1], c[2], c[3]});
                const float high = std::max({c[0], c[1], c[2], c[3]});
                State& state = states_[gy * columns_ + gx];
                if (low > halfDiagonal + outside) {
                    state = State::Outside;
                } else if (high < -(halfDiagonal + inside)) {
                    state = State::Inside;
                }
            }
        }
    }

    enum class State : unsigned char { Outside, Inside, Edge };

    [[nodiscard]] State At(int cx, int cy) const {
        return states_.empty() ? State::Outside : states_[cy * columns_ + cx];
    }
    // The distance at the pixel centre (px, py) of cell (cx, cy); false when the pixel is clear of the layer.
    bool Distance(int cx, int cy, float px, float py, float& distance) const {
        switch (At(cx, cy)) {
            case State::Outside:
                return false;
            case State::Inside:
                distance = -farAway;
                return true;
            case State::Edge:
                distance = ShapeDistance(shape_, px, py, farAway);
                return true;
        }
        return false;
    }

private:
    static constexpr float farAway = 1e6f;
    const PlacedShape& shape_;
    int columns_;
    std::vector<State> states_;
};

// background

IconGlyphs::Shape RegularPolygon(int corners, float startDeg) {
    IconGlyphs::Part part;
    part.kind = IconGlyphs::Part::Kind::Polygon;
    for (int i = 0; i < corners; ++i) {
        const float a =
            (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * engine::math::deg2Rad;
        part.points.emplace_back(std::cos(a), std::sin(a));
    }
    return {part};
}

// The background in [-1, 1] units of the smaller side; "square" and "rounded" become a box over the whole image.
bool MakeBackground(const SpriteAsset& d, Vector2 size, IconGlyphs::Shape& out) {
    const std::string& shape = d.shape;
    const float minSide = std::min(size.x, size.y);
    IconGlyphs::Part part;
    if (shape == "none") {
        return true;
    } else if (shape == "square" || shape == "rounded") {
        const float corner = shape == "rounded" ? std::clamp(d.cornerRadius, 0.0f, 0.5f) : 0.06f;
        part.kind = IconGlyphs::Part::Kind::Box;
        part.points = {{0, 0}};
        part.halfSize = Vector2(size.x / minSide, size.y / minSide);
        part.radius = corner * 2.0f;
        out = {part};
    } else if (shape == "circle") {
        part.kind = IconGlyphs::Part::Kind::Circle;
        part.points = {{0, 0}};
        part.radius = 1;
        out = {part};
    } else if (shape == "diamond") {
        out = RegularPolygon(4, 90);
    } else if (shape == "hexagon") {
        out = RegularPolygon(6, 90);
    } else if (shape == "octagon") {
        out = RegularPolygon(8, 22.5f);
    } else if (shape == "star") {
        out = *IconGlyphs::Find("star");
    } else if (shape == "shield") {
        part.kind = IconGlyphs::Part::Kind::Polygon;
        part.points = {{-0.85f, 0.9f}, {0.85f, 0.9f},   {0.85f, 0.1f}, {0.5f, -0.55f},
                       {0, -0.98f},    {-0.5f, -0.55f}, {-0.85f, 0.1f}};
        out = {part};
    } else {
        return false;
    }
    return true;
}

// colour

float Coverage(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Straight-alpha "over": `top` with extra coverage onto `under`.
void Over(Color& under, const Color& top, float coverage) {
    const float ta = top.a * coverage;
    if (ta <= 0) return;
    const float a = ta + under.a * (1 - ta);
    const float ua = under.a * (1 - ta);
    under.r = (top.r * ta + under.r * ua) / a;
    under.g = (top.g * ta + under.g * ua) / a;
    under.b = (top.b * ta + under.b * ua) / a;
    under.a = a;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool IconPainter::IsKnownShape(const std::string& shape) {
    static const std::array<const char*, 9> shapes = {"circle",  "square", "rounded", "diamond", "hexagon",
                                                      "octagon", "shield", "star",    "none"};
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

IconPainter::Image IconPainter::Paint(const SpriteAsset& d, std::string* error) {
    Image image;
    image.width = std::clamp(d.size.x, 1, 2048);
    image.height = std::clamp(d.size.y, 1, 2048);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    const Vector2 size(static_cast<float>(image.width), static_cast<float>(image.height));
    const float minSide = std::min(size.x, size.y);
    const Vector2 centre = size * 0.5f;
    const float outline = d.glyphOutline.a > 0 ? std::max(1.5f, minSide * 0.035f) : 0.0f;

    // the three layers, placed in pixels
    IconGlyphs::Shape backgroundShape;
    if (!MakeBackground(d, size, backgroundShape) && error) *error = "unknown shape \"" + d.shape + "\"";
    const float border = d.border.a > 0 ? std::max(0.0f, d.borderWidth) : 0.0f;
    const PlacedShape background = Place(backgroundShape, centre, minSide * 0.5f - 1.0f, 0, 1.0f);

    PlacedShape glyph;
    if (!d.glyph.empty()) {
        if (const IconGlyphs::Shape* shape = IconGlyphs::Find(d.glyph)) {
            const Vector2 at = centre + Vector2(d.glyphOffset.x * size.x, -d.glyphOffset.y * size.y);
            glyph = Place(*shape, at, minSide * 0.5f * std::clamp(d.glyphScale, 0.05f, 1.5f), d.glyphRotation,
                          outline + 1.0f);
        } else if (error) {
            *error = "unknown glyph \"" + d.glyph + "\"";
        }
    }

    IconGlyphs::Shape pipShape;
    const int pips = std::clamp(d.pips, 0, 4);
    const float pipRadius = 0.11f;
    for (int i = 0; i < pips; ++i) {
        IconGlyphs::Part pip;
        pip.points = {{(static_cast<float>(i) - static_cast<float>(pips - 1) * 0.5f) * pipRadius * 2.6f, -0.72f}};
        pip.radius = pipRadius;
        pipShape.push_back(pip);
    }
    const float pipRing = 1.5f;
    const PlacedShape pipsPlaced = Place(pipShape, centre, minSide * 0.5f, 0, pipRing + 1.0f);

    const Color fill2 = d.fill2.a > 0 ? d.fill2 : Color(d.fill.r * 0.72f, d.fill.g * 0.72f, d.fill.b * 0.72f, d.fill.a);
    const Color pipShadow(0, 0, 0, 0.6f);

    // Distances are taken exactly only near the edges: on a coarse grid, a cell whose corners all lie far enough
    // from the outline (beyond its bands: border, outline, pip ring) is wholly inside or outside that layer
    // (a distance changes by at most one pixel per pixel).
    constexpr int cell = 4;
    const LayerGrid backgroundGrid(background, image.width, image.height, cell, 0.5f, border + 0.5f);
    const LayerGrid glyphGrid(glyph, image.width, image.height, cell, outline + 0.5f, 0.5f);
    const LayerGrid pipGrid(pipsPlaced, image.width, image.height, cell, pipRing + 0.5f, 0.5f);

    // One pixel from the three layers' distances (null: the layer is clear of the pixel).
    auto shade = [&](const Color& body, const float* bg, const float* sym, const float* pip) {
        Color pixel = Color::Clear();
        if (bg) {
            const float cover = Coverage(*bg);
            if (cover > 0) Over(pixel, border > 0 ? Lerp(d.border, body, Coverage(*bg + border)) : body, cover);
        }
        if (sym) {
            if (outline > 0) Over(pixel, d.glyphOutline, Coverage(*sym - outline));
            Over(pixel, d.glyphColor, Coverage(*sym));
        }
        if (pip) {
            Over(pixel, pipShadow, Coverage(*pip - pipRing));
            Over(pixel, d.pipColor, Coverage(*pip));
        }
        return std::array<std::uint8_t, 4>{ToByte(pixel.r), ToByte(pixel.g), ToByte(pixel.b), ToByte(pixel.a)};
    };
    const LayerGrid* layers[3] = {&backgroundGrid, &glyphGrid, &pipGrid};

    for (int cy = 0; cy * cell < image.height; ++cy) {
        for (int cx = 0; cx * cell < image.width; ++cx) {
            const int x0 = cx * cell, x1 = std::min(image.width, x0 + cell);
            const int y0 = cy * cell, y1 = std::min(image.height, y0 + cell);
            bool onEdge = false;
            for (const LayerGrid* layer : layers) onEdge = onEdge || layer->At(cx, cy) == LayerGrid::State::Edge;
            for (int y = y0; y < y1; ++y) {
                const float py = static_cast<float>(y) + 0.5f;
                const Color body = Lerp(d.fill, fill2, py / size.y);
                std::uint8_t* row = &image.pixels[(static_cast<std::size_t>(y) * image.width) * 4];
                if (!onEdge) {
                    // wholly inside or outside every layer: one colour along the cell's row
                    const float inside = -1e6f;
                    auto pick = [&](const LayerGrid* layer) {
                        return layer->At(cx, cy) == LayerGrid::State::Inside ? &inside : nullptr;
                    };
                    const auto colour = shade(body, pick(layers[0]), pick(layers[1]), pick(layers[2]));
                    for (int x = x0; x < x1; ++x) std::copy(colour.begin(), colour.end(), row + x * 4);
                    continue;
                }
                for (int x = x0; x < x1; ++x) {
                    const float px = static_cast<float>(x) + 0.5f;
                    float distances[3];
                    const float* found[3];
                    for (int i = 0; i < 3; ++i)
                        found[i] = layers[i]->Distance(cx, cy, px, py, distances[i]) ? &distances[i] : nullptr;
                    const auto colour = shade(body, found[0], found[1], found[2]);
                    std::copy(colour.begin(), colour.end(), row + x * 4);
                }
            }
        }
    }
    return image;
}
