#pragma once
// Small value types of the UI layout: padding and the nine anchor points of a box (rectangles are the renderer's).

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Rect.h"

#include <tuple>

namespace engine {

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
