#pragma once
// Small value types of the UI: rectangles in local or screen units, padding, and the nine anchor points of a box.

#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <tuple>

namespace engine {

// An axis-aligned rectangle: (x, y) is the minimum corner (bottom left, y grows upward).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    [[nodiscard]] static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    [[nodiscard]] float xMin() const { return x; }
    [[nodiscard]] float yMin() const { return y; }
    [[nodiscard]] float xMax() const { return x + width; }
    [[nodiscard]] float yMax() const { return y + height; }
    [[nodiscard]] Vector2 min() const { return {x, y}; }
    [[nodiscard]] Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vector2 position() const { return {x, y}; }
    [[nodiscard]] Vector2 size() const { return {width, height}; }
    [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included on the minimum side, excluded on the maximum side.
    [[nodiscard]] bool Contains(const Vector2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    [[nodiscard]] bool Overlaps(const Rect& other) const {
        return other.xMax() > x && other.x < xMax() && other.yMax() > y && other.y < yMax();
    }
    // The common part; zero size when they do not overlap.
    [[nodiscard]] static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect&) const = default;
};

// Padding in canvas units, as layout groups use it.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    [[nodiscard]] int horizontal() const { return left + right; }
    [[nodiscard]] int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    static constexpr auto Fields() {
        return std::make_tuple(FieldDef{"left", &RectOffset::left}, FieldDef{"right", &RectOffset::right},
                               FieldDef{"top", &RectOffset::top}, FieldDef{"bottom", &RectOffset::bottom});
    }
};

// Where content sits inside a box (text alignment, layout group child alignment).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 = left, 0.5 = centre, 1 = right.
[[nodiscard]] inline float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
// 0 = bottom, 0.5 = middle, 1 = top.
[[nodiscard]] inline float VerticalFraction(TextAnchor anchor) { return 1.0f - static_cast<int>(anchor) / 3 * 0.5f; }

}  // namespace engine
