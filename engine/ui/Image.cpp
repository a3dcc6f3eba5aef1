/*
 * Builds the mesh of an image: a sprite, a rounded rectangle or a plain quad, whole or partly
 * filled. OnPopulateMesh fits the rect to the sprite's proportions, lays out a grid of one or nine
 * cells, and passes it to EmitGrid. For fills, FillRegions describes the visible part as convex
 * regions of half-planes, and every cell is clipped against each region before it becomes
 * triangles. Working on cells and regions separately lets any fill method cut any grid.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A convex polygon with texture coordinates, cut down by fills.
struct PolyVertex {
    // Position and uv travel together, so a cut edge gets texture coordinates that match its new
    // place.
    Vector2 position;
    Vector2 uv;
};
using Polygon = std::vector<PolyVertex>;

// Keep the part where a·p + b >= 0.
Polygon ClipHalfPlane(const Polygon& polygon, const Vector2& a, float b) {
    // Walks the edges p to q, keeping p when it is inside and adding the crossing point when the
    // two ends lie on different sides. An empty polygon gives an empty result.
    Polygon out;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const PolyVertex& p = polygon[i];
        const PolyVertex& q = polygon[(i + 1) % n];
        const float dp = glm::dot(a, p.position) + b;
        const float dq = glm::dot(a, q.position) + b;
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            // The ends differ in side here, so the divisor cannot be zero. With dp = 3 and dq = -1
            // the crossing lies at t = 0.75.
            const float t = dp / (dp - dq);
            out.push_back({p.position + (q.position - p.position) * t, p.uv + (q.uv - p.uv) * t});
        }
    }
    return out;
}

// Stands for the points with a·p + b >= 0. The vector a need not have length 1, because clipping
// uses only signs and ratios.
struct HalfPlane {
    Vector2 a;
    float b;
};

// Part of the fill: a region made of half-planes (convex).
using FillRegion = std::vector<HalfPlane>;

// p inside the rectangle r.
void AddBounds(FillRegion& region, const Rect& r) {
    // For xMin = 10 the first plane reads x - 10 >= 0; the other three follow the same pattern,
    // with the signs turned for the upper limits.
    region.push_back({{1, 0}, -r.xMin()});
    region.push_back({{-1, 0}, r.xMax()});
    region.push_back({{0, 1}, -r.yMin()});
    region.push_back({{0, -1}, r.yMax()});
}

// cross(d, n(p) - c) >= 0 (sign = 1) or <= 0 (sign = -1), with n(p) the point in q's unit square.
HalfPlane AngleSide(const Rect& q, const Vector2& cornerNorm, float degrees, float sign) {
    const Vector2 d(std::cos(degrees * math::deg2Rad), std::sin(degrees * math::deg2Rad));
    // The cross product is written out and sorted into factors of p.x, p.y and a constant. Angles
    // are measured in the unit square, so a 45 degree line from a corner meets the opposite corner
    // even in a 200 x 100 quarter. Width and height must not be zero.
    const Vector2 a(-d.y / q.width, d.x / q.height);
    const float b = d.x * (-q.y / q.height - cornerNorm.y) - d.y * (-q.x / q.width - cornerNorm.x);
    return {a * sign, b * sign};
}

// The regions showing fillAmount of `rect`.
std::vector<FillRegion> FillRegions(const Rect& rect, Image::FillMethod method, int origin, float amount,
                                    bool clockwise) {
    std::vector<FillRegion> regions;
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return regions;
    if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
        FillRegion region;
        if (method == Image::FillMethod::Horizontal) {
            // With x from 0 to 200 and an amount of 0.25, the Right origin keeps x >= 150; any
            // other origin value keeps x <= 50.
            const float w = rect.width * amount;
            if (origin == static_cast<int>(Image::OriginHorizontal::Right))
                region.push_back({{1, 0}, -(rect.xMax() - w)});
            else
                region.push_back({{-1, 0}, rect.xMin() + w});
        } else {
            const float h = rect.height * amount;
            if (origin == static_cast<int>(Image::OriginVertical::Top))
                region.push_back({{0, 1}, -(rect.yMax() - h)});
            else
                region.push_back({{0, -1}, rect.yMin() + h});
        }
        regions.push_back(std::move(region));
        return regions;
    }

    // Radial fills: quarters of 90 degrees each, swept in turn from the origin.
    Vector2 centre(0.5f);  // in the rect's unit square
    float start = 0;       // degrees, counter-clockwise from +x, for the clockwise sweep
    int quarters = 4;
    // The origin is used as an index into four-entry tables below, so it is held to 0..3.
    const int o = std::clamp(origin, 0, 3);
    if (method == Image::FillMethod::Radial90) {
        quarters = 1;
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = corners[o];
        // The start direction runs along a side of the rect, so the sweep stays inside. For origin
        // 1, the corner (0, 1), clockwise runs from 0 to -90 degrees; counter-clockwise begins at
        // -90 and comes back to 0.
        start = 90.0f - 90.0f * static_cast<float>(o);
        if (!clockwise) start -= 90.0f;
    } else if (method == Image::FillMethod::Radial180) {
        quarters = 2;
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = edges[o];
        // For origin 0, the middle of the bottom edge, clockwise runs from 180 down to 0 degrees,
        // over the top; counter-clockwise starts at 0 instead.
        start = 180.0f - 90.0f * static_cast<float>(o);
        if (!clockwise) start -= 180.0f;
    } else {
        // A full turn begins at the same direction either way round, so clockwise needs no
        // correction here.
        start = 270.0f + 90.0f * static_cast<float>(o);
    }
    const float direction = clockwise ? -1.0f : 1.0f;
    for (int k = 0; k < quarters; ++k) {
        // Each quarter takes its part of the amount in turn: 0.6 of four quarters is 2.4, which
        // gives shares of 1, 1 and 0.4, and the loop ends at the fourth.
        const float share = math::Clamp01(amount * static_cast<float>(quarters) - static_cast<float>(k));
        if (share <= 0) break;
        const float from = start + direction * 90.0f * static_cast<float>(k);
        const float to = from + direction * 90.0f * share;
        // The quarter of the rect these directions point into, seen from the centre.
        const float mid = (from + direction * 45.0f) * math::deg2Rad;
        // The middle of a quarter always points diagonally, so neither cosine nor sine is near
        // zero and the signs are reliable.
        const float sx = std::cos(mid) > 0 ? 1.0f : -1.0f;
        const float sy = std::sin(mid) > 0 ? 1.0f : -1.0f;
        const float u0 = sx > 0 ? centre.x : 0.0f, u1 = sx > 0 ? 1.0f : centre.x;
        const float v0 = sy > 0 ? centre.y : 0.0f, v1 = sy > 0 ? 1.0f : centre.y;
        const Rect quarter(rect.x + u0 * rect.width, rect.y + v0 * rect.height, (u1 - u0) * rect.width,
                           (v1 - v0) * rect.height);
        // This also protects AngleSide, which divides by both sizes.
        if (quarter.width <= 0 || quarter.height <= 0) continue;
        const Vector2 corner(sx > 0 ? 0.0f : 1.0f, sy > 0 ? 0.0f : 1.0f);  // the centre in the quarter's unit square
        FillRegion region;
        AddBounds(region, quarter);
        // A full quarter needs only its bounds. A partial one lies counter-clockwise of the lower
        // angle and clockwise of the higher one, hence the opposite signs.
        if (share < 1.0f) {
            const float low = std::min(from, to), high = std::max(from, to);
            region.push_back(AngleSide(quarter, corner, low, 1.0f));
            region.push_back(AngleSide(quarter, corner, high, -1.0f));
        }
        // Every quarter is a region of its own, since three quarters joined would no longer be
        // convex and could not be written as one set of half-planes.
        regions.push_back(std::move(region));
    }
    return regions;
}

// A grid of quads (nine-slice or one) as positions and uvs along each axis.
struct Grid {
    std::vector<float> xs, us, ys, vs;  // ys and vs from the bottom
    bool skipCenter = false;
};

void EmitPolygon(VertexHelper& vh, const Polygon& polygon, const Color& color) {
    if (polygon.size() < 3) return;
    const int start = vh.currentVertCount();
    for (const PolyVertex& v : polygon) vh.AddVert({v.position.x, v.position.y, 0}, color, v.uv);
    // A fan from the first vertex, which is enough for convex polygons: four vertices give the
    // triangles 0-1-2 and 0-2-3.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        vh.AddTriangle(start, start + static_cast<int>(i), start + static_cast<int>(i) + 1);
    }
}

void EmitGrid(VertexHelper& vh, const Grid& grid, const Color& color, const std::vector<FillRegion>* fill) {
    for (std::size_t iy = 0; iy + 1 < grid.ys.size(); ++iy) {
        for (std::size_t ix = 0; ix + 1 < grid.xs.size(); ++ix) {
            // Index 1 on both axes is the middle cell only in a nine-slice grid, which has four
            // lines per axis.
            if (grid.skipCenter && ix == 1 && iy == 1) continue;
            // Cells without area are dropped, such as the column of a border that is 0 wide.
            if (grid.xs[ix + 1] <= grid.xs[ix] || grid.ys[iy + 1] <= grid.ys[iy]) continue;
            const Polygon quad = {{{grid.xs[ix], grid.ys[iy]}, {grid.us[ix], grid.vs[iy]}},
                                  {{grid.xs[ix], grid.ys[iy + 1]}, {grid.us[ix], grid.vs[iy + 1]}},
                                  {{grid.xs[ix + 1], grid.ys[iy + 1]}, {grid.us[ix + 1], grid.vs[iy + 1]}},
                                  {{grid.xs[ix + 1], grid.ys[iy]}, {grid.us[ix + 1], grid.vs[iy]}}};
            if (!fill) {
                EmitPolygon(vh, quad, color);
                continue;
            }
            // One cell may add several pieces, one for each region it touches.
            for (const FillRegion& region : *fill) {
                Polygon piece = quad;
                for (const HalfPlane& plane : region) {
                    piece = ClipHalfPlane(piece, plane.a, plane.b);
                    if (piece.size() < 3) break;
                }
                EmitPolygon(vh, piece, color);
            }
        }
    }
}

// Nine-slice positions for a rect and border (left, bottom, right, top), borders shrunk to fit a small rect.
void SliceAxis(float min, float max, float borderLow, float borderHigh, std::vector<float>& out) {
    const float size = max - min;
    const float total = borderLow + borderHigh;
    // Borders of 20 and 20 in a size of 30 are scaled by 0.75 to 15 each. The two inner lines then
    // meet, and EmitGrid drops the cell between them.
    const float scale = total > size && total > 0 ? size / total : 1.0f;
    out = {min, min + borderLow * scale, max - borderHigh * scale, max};
}

// The shared texture of plain rounded rectangles: a disc whose quarters are the corners (nine-sliced).
const SpriteRef& RoundedSprite() {
    // Built on the first call and kept, so all rounded images use one texture.
    static const SpriteRef sprite = [] {
        constexpr int size = 64;
        constexpr float radius = size * 0.5f;
        auto texture = Texture::Create(size, size);
        texture->name = "UI rounded rectangle";
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - radius;
                const float dy = static_cast<float>(y) + 0.5f - radius;
                // Coverage falls from 1 to 0 over one pixel across the rim: a pixel centre 31.5
                // from the middle gets 1, one at 32 gets 0.5 and one at 32.5 gets 0.
                texture->SetPixel(x, y, Color(1, 1, 1, math::Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f)));
            }
        }
        // A border of 32 on each side takes up all 64 pixels, so the four corners are the four
        // quarters of the disc.
        return Sprite::FromTexture(std::move(texture), "UI/RoundedRect", Vector4(radius));
    }();
    return sprite;
}

}  // namespace

const Texture* Image::mainTexture() const {
    // The order here must match the choice of source in OnPopulateMesh, sprite before rounded
    // corners, or the uvs would belong to another texture.
    if (sprite) return sprite->texture();
    if (cornerRadius > 0) return RoundedSprite()->texture();
    return nullptr;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    auto& rect = rectTransform();
    // The anchors are brought together first, so that the size delta below is the whole size and
    // not an addition to the parent's.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta(sprite->size());
}

float Image::GetPreferredWidth() const {
    if (!sprite) return 0;
    // A sliced image can stretch its middle, so it asks only for room for its left and right
    // borders.
    if (type == Type::Sliced) return sprite->border().x + sprite->border().z;
    return sprite->size().x;
}

float Image::GetPreferredHeight() const {
    if (!sprite) return 0;
    if (type == Type::Sliced) return sprite->border().y + sprite->border().w;
    return sprite->size().y;
}

bool Image::SettingsChanged(bool& layoutChanged) {
    // Sprite and type are kept in their own snapshot because the preferred size depends on them
    // alone. Both snapshots are taken before the results are combined, so neither is skipped.
    layoutChanged = UpdateSnapshot(seenLayout_, std::tuple(sprite.get(), type));
    const bool look = UpdateSnapshot(seenLook_, std::tuple(fillMethod, fillOrigin, fillAmount, fillClockwise,
                                                           fillCenter, preserveAspect, cornerRadius));
    return layoutChanged || look;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = rectTransform().rect();
    const Vector2 pivot = rectTransform().pivot();
    const bool filled = type == Type::Filled;

    // keep the sprite's proportions inside the rect, around the pivot
    if (sprite && preserveAspect && type != Type::Sliced && sprite->size().y > 0 && r.height > 0) {
        // A square sprite in a 200 x 100 rect has ratio 1 against 2, so the width becomes 100;
        // with pivot.x at 0.5 the picture moves right by 50 and stays centred.
        const float spriteRatio = sprite->size().x / sprite->size().y;
        const float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }

    Grid grid;
    const SpriteRef* source = sprite ? &sprite : nullptr;
    const bool rounded = !sprite && cornerRadius > 0;
    if (rounded) source = &RoundedSprite();
    const Rect uv = source ? (*source)->Uv() : Rect(0, 0, 1, 1);
    // A sliced sprite without a border falls back to a single quad, while rounded rectangles are
    // sliced whatever the type says.
    const bool sliced = (type == Type::Sliced && sprite && sprite->HasBorder()) || rounded;
    if (sliced) {
        const Rect inner = (*source)->InnerUv();
        Vector4 border = (*source)->border();
        // The radius replaces the texture's own border and stops at half the shorter side: 30 in a
        // 100 x 40 rect becomes 20, which gives fully round ends.
        if (rounded) border = Vector4(std::min({cornerRadius, r.width * 0.5f, r.height * 0.5f}));
        SliceAxis(r.xMin(), r.xMax(), border.x, border.z, grid.xs);
        SliceAxis(r.yMin(), r.yMax(), border.y, border.w, grid.ys);
        grid.us = {uv.xMin(), inner.xMin(), inner.xMax(), uv.xMax()};
        grid.vs = {uv.yMin(), inner.yMin(), inner.yMax(), uv.yMax()};
        // fillCenter applies to sliced sprites only; a rounded rectangle keeps its middle.
        grid.skipCenter = !fillCenter && !rounded;
    } else {
        grid.xs = {r.xMin(), r.xMax()};
        grid.ys = {r.yMin(), r.yMax()};
        grid.us = {uv.xMin(), uv.xMax()};
        grid.vs = {uv.yMin(), uv.yMax()};
    }

    if (!filled) {
        EmitGrid(vh, grid, color, nullptr);
        return;
    }
    // The fill works on the rect after the proportions were fitted, so half an amount shows half
    // of the visible picture, not of the whole rect.
    const std::vector<FillRegion> regions =
        FillRegions(r, fillMethod, fillOrigin, math::Clamp01(fillAmount), fillClockwise);
    EmitGrid(vh, grid, color, &regions);
}

}  // namespace engine
