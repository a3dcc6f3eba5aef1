#pragma once
// The symbols that generated sprites draw: a small library of named vector shapes (weapons, armour, elements,
// currencies, interface marks) built from circles, thick segments, rounded boxes and polygons. Coordinates span
// [-1, 1] with y up; a shape is the union of its parts, minus the parts marked as cut-outs, in order.

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <vector>

class IconGlyphs {
public:
    struct Part {
        enum class Kind { Circle, Segment, Box, Polygon, Arc };
        Kind kind = Kind::Circle;
        bool cut = false;                     // removes from what the earlier parts drew
        std::vector<engine::Vector2> points;  // circle, box, arc: centre; segment: ends; polygon: corners
        float radius = 0;                     // circle and arc radius, half the segment width, box corner radius
        engine::Vector2 halfSize{0, 0};       // box
        float halfWidth = 0;                  // arc: half its stroke
        float fromDeg = 0, toDeg = 360;       // arc: counter-clockwise from +x
    };
    using Shape = std::vector<Part>;

    // The shape of a symbol; null for an unknown name.
    [[nodiscard]] static const Shape* Find(std::string_view name);
    // Every symbol name, sorted.
    [[nodiscard]] static std::vector<std::string> Names();
};
