/*
 * Builds the named symbols as lists of vector parts and hands out finished, shared shapes by name.
 * Small helpers make single parts, `Placed` turns, scales and moves whole lists, and each group
 * function returns pairs of a name and a builder that is not yet run. `Builders` merges the groups
 * into one sorted map. The first `Find` runs every builder and keeps the results for later calls,
 * while `Names` reads only the keys. Within a builder the order of parts matters, because a
 * cut-out affects the parts listed before it and leaves later ones whole.
 */
#include "core/IconGlyphs.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

using engine::Vector2;
using Part = IconGlyphs::Part;
using Shape = IconGlyphs::Shape;

namespace {

// building parts

Part Circle(float x, float y, float r, bool cut = false) { return {Part::Kind::Circle, cut, {{x, y}}, r, {}}; }
// Takes the full stroke width but stores half of it as the radius, since a segment is painted as
// all points within that distance of the line. The ends are therefore round and reach half a width
// past the given points.
Part Line(float x1, float y1, float x2, float y2, float width, bool cut = false) {
    return {Part::Kind::Segment, cut, {{x1, y1}, {x2, y2}}, width * 0.5f, {}};
}
// `hw` and `hh` are half extents, so the box covers twice each of them. The corner radius rounds
// inwards and does not enlarge the box.
Part Box(float x, float y, float hw, float hh, float corner = 0, bool cut = false) {
    return {Part::Kind::Box, cut, {{x, y}}, corner, {hw, hh}};
}
// Corners go in order round the outline, in either direction, and the last joins the first without
// being repeated. The painter ignores a polygon of fewer than three corners.
Part Poly(std::vector<Vector2> points, bool cut = false) {
    return {Part::Kind::Polygon, cut, std::move(points), 0, {}};
}

// A stroke along a circle; degrees counter-clockwise from +x.
void Arc(Shape& shape, float cx, float cy, float r, float fromDeg, float toDeg, float width, bool cut = false) {
    // For an arc the radius is that of the circle, so the stroke needs its own field: the band
    // runs from r - width/2 to r + width/2. Angles of 0 and 360 give a closed ring; a shorter arc
    // has round ends.
    Part part{Part::Kind::Arc, cut, {{cx, cy}}, r, {}};
    part.halfWidth = width * 0.5f;
    part.fromDeg = fromDeg;
    part.toDeg = toDeg;
    shape.push_back(part);
}

// Counter-clockwise for positive degrees with y up: (1, 0) turned by 90 becomes (0, 1).
Vector2 Rotate(Vector2 p, float degrees) {
    const float a = degrees * engine::math::deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The same parts turned about the origin, scaled, then moved.
Shape Placed(Shape shape, float degrees, float scale = 1, Vector2 offset = {0, 0}) {
    // The shape is taken by value, so the caller's parts stay as they were. The turn is about the
    // origin and not about the shape's own middle, so a part drawn away from the origin also
    // travels round it. The offset comes last and is in final units, unaffected by the scale.
    for (Part& part : shape) {
        for (Vector2& p : part.points) p = Rotate(p, degrees) * scale + offset;
        // Lengths scale but do not turn. All of them are scaled whatever the kind, as a field the
        // kind does not use has no effect on it.
        part.radius *= scale;
        part.halfSize *= scale;
        part.halfWidth *= scale;
        // Only arcs read these angles. An arc's centre has already moved with the points, so its
        // opening has to turn by the same amount to match.
        part.fromDeg += degrees;
        part.toDeg += degrees;
        // A part has no angle for a box, so a turned one cannot stay a box. This holds for any
        // non-zero angle, even 90 or 360; only an exact 0 keeps the box and its rounded corners.
        if (part.kind == Part::Kind::Box && degrees != 0) {
            // a turned box becomes its corner polygon (corner rounding dropped)
            const Vector2 c = part.points[0];
            // The centre was already turned, scaled and moved above and the half size already
            // scaled, so below only the corner offsets are turned. For a gear tooth, `Box(0, 0.76,
            // 0.14, 0.2)` at 90 degrees, the centre is (-0.76, 0) and the corner offset (0.14,
            // 0.2) becomes (-0.2, 0.14), which puts that corner at (-0.96, 0.14).
            const Vector2 h = part.halfSize;
            part.kind = Part::Kind::Polygon;
            // The centre had to be copied before this, as it is the one point being removed.
            part.points.clear();
            for (Vector2 corner : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(h.x, h.y), Vector2(-h.x, h.y)}) {
                part.points.push_back(c + Rotate(corner, degrees));
            }
            // A polygon's distance does not use the radius, but the painter still adds it to the
            // part's bounds, so a leftover value would make them needlessly large.
            part.radius = 0;
        }
    }
    return shape;
}

// The new parts go at the end, so cut-outs among them also bite into what `into` already held. The
// two must be different shapes: a vector cannot insert a range of its own elements.
void Append(Shape& into, const Shape& more) { into.insert(into.end(), more.begin(), more.end()); }

// A regular polygon or star with `points` tips.
std::vector<Vector2> StarPoints(int points, float outer, float inner, float startDeg = 90) {
    // With a positive `inner` the corners alternate between the two radii, tips at even indexes;
    // with `inner` at 0 they all lie on the outer circle and form a regular polygon.
    // `StarPoints(5, 0.98, 0.42)` gives 10 corners 36 degrees apart: the first tip at 90 degrees
    // is (0, 0.98) and the next corner, at 126 degrees, lies 0.42 from the centre.
    std::vector<Vector2> corners;
    const int count = inner > 0 ? points * 2 : points;
    for (int i = 0; i < count; ++i) {
        const float r = (inner > 0 && i % 2 == 1) ? inner : outer;
        const float a = (startDeg + 360.0f * static_cast<float>(i) / static_cast<float>(count)) * engine::math::deg2Rad;
        corners.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return corners;
}

std::vector<Vector2> Ellipse(float cx, float cy, float rx, float ry, int steps = 24) {
    // Approximates the curve by a polygon; the default 24 steps put a corner every 15 degrees. The
    // loop stops before the full turn, so the first corner is not repeated and no edge has zero
    // length, which the painter's division by edge length relies on.
    std::vector<Vector2> corners;
    for (int i = 0; i < steps; ++i) {
        const float a = 2.0f * engine::math::pi * static_cast<float>(i) / static_cast<float>(steps);
        corners.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return corners;
}

// the symbols, one builder per group

Shape Arrow() { return {Line(-0.85f, 0, 0.35f, 0, 0.16f), Poly({{0.2f, 0.42f}, {0.92f, 0}, {0.2f, -0.42f}})}; }

Shape Speaker() {
    // The box ends at x = -0.44, past the cone's left edge at -0.5, so the two overlap and no seam
    // shows. Both are 0.24 high on either side there, which keeps the outline level.
    Shape s = {Box(-0.6f, 0, 0.16f, 0.24f, 0.03f),
               Poly({{-0.5f, 0.24f}, {-0.05f, 0.62f}, {-0.05f, -0.62f}, {-0.5f, -0.24f}})};
    return s;
}

// The triangle's lower corners are about 0.544 from the circle's centre, just inside its radius of
// 0.55, so the sides run into the round part without a step.
Shape Teardrop() { return {Circle(0, -0.32f, 0.55f), Poly({{-0.52f, -0.16f}, {0, 0.95f}, {0.52f, -0.16f}})}; }

using Builder = std::function<Shape()>;
using BuilderList = std::vector<std::pair<std::string, Builder>>;

// weapons
BuilderList Weapons() {
    // The lambdas capture nothing and only run when the shapes are built, so making this list
    // costs no geometry.
    return {
        {"sword",
         [] {
             // Drawn upright and then turned clockwise as a whole, which keeps the coordinates
             // simple: the tip (0, 0.98) ends near (0.69, 0.69). The guard's corner rounding is
             // lost in the turn.
             return Placed(
                 {Poly({{0, 0.98f}, {0.13f, 0.76f}, {0.13f, -0.3f}, {-0.13f, -0.3f}, {-0.13f, 0.76f}}),
                  Box(0, -0.38f, 0.42f, 0.07f, 0.04f), Line(0, -0.45f, 0, -0.78f, 0.15f), Circle(0, -0.86f, 0.11f)},
                 -45);
         }},
        {"axe",
         [] {
             // The blade starts at x = 0.04, within the handle's half width of 0.065, so the two
             // join. The shift to the left is applied after the turn.
             return Placed({Line(0, -0.95f, 0, 0.8f, 0.13f),
                            Poly({{0.04f, 0.78f}, {0.5f, 0.95f}, {0.78f, 0.45f}, {0.62f, -0.1f}, {0.04f, 0.12f}})},
                           -30, 1, {-0.1f, 0});
         }},
        {"bow",
         [] {
             Shape s;
             Arc(s, -0.55f, 0, 1.05f, -58, 58, 0.13f);
             // The string has to meet the ends of the arc: -0.55 + 1.05 * cos 58 is about 0, and
             // 1.05 * sin 58 is about 0.89. A change to the arc's centre, radius or angles needs
             // new end points here.
             s.push_back(Line(0, -0.89f, 0, 0.89f, 0.04f));
             Append(s, Placed(Arrow(), 0, 0.8f, {0.05f, 0}));
             // Scales nest: the arrow was already reduced to 0.8, so it ends at 0.8 * 0.95 = 0.76
             // of its normal size.
             return Placed(s, 45, 0.95f);
         }},
        {"dagger",
         [] {
             return Placed(
                 {Poly({{0, 0.9f}, {0.16f, 0.5f}, {0.11f, -0.15f}, {-0.11f, -0.15f}, {-0.16f, 0.5f}}),
                  Box(0, -0.23f, 0.32f, 0.07f, 0.04f), Line(0, -0.3f, 0, -0.72f, 0.15f), Circle(0, -0.8f, 0.1f)},
                 -45);
         }},
        {"shuriken",
         [] {
             // The hole's radius of 0.14 is half the inner radius of 0.28, so it leaves solid
             // material between the blades.
             return Shape{Poly(StarPoints(4, 0.97f, 0.28f, 90)), Circle(0, 0, 0.14f, true)};
         }},
        {"staff",
         [] {
             // The shaft stops inside the ring's band, between the radii 0.13 and 0.3, so it joins
             // the head without showing in the hole.
             return Shape{Line(-0.6f, -0.88f, 0.32f, 0.42f, 0.13f), Circle(0.45f, 0.62f, 0.3f),
                          Circle(0.45f, 0.62f, 0.13f, true)};
         }},
    };
}

// armour
BuilderList Armour() {
    return {
        {"shield",
         [] {
             return Shape{Poly({{-0.72f, 0.82f},
                                {0.72f, 0.82f},
                                {0.72f, 0.1f},
                                {0.4f, -0.5f},
                                {0, -0.92f},
                                {-0.4f, -0.5f},
                                {-0.72f, 0.1f}}),
                          Line(0, 0.6f, 0, -0.55f, 0.12f, true), Line(-0.5f, 0.3f, 0.5f, 0.3f, 0.12f, true)};
         }},
        {"armor",
         [] {
             return Shape{Poly({{-0.8f, 0.68f},
                                {-0.35f, 0.85f},
                                {0, 0.62f},
                                {0.35f, 0.85f},
                                {0.8f, 0.68f},
                                {0.62f, -0.05f},
                                {0.52f, -0.85f},
                                {-0.52f, -0.85f},
                                {-0.62f, -0.05f}}),
                          Line(0, 0.45f, 0, -0.6f, 0.08f, true)};
         }},
        {"helmet",
         [] {
             // The 16-cornered polygon stands in for a circle. The first cut clears y from -0.65
             // to 0.05, and the brim is drawn back into that gap, so it must come after the cut or
             // it would vanish with the rest.
             Shape s = {Poly(StarPoints(16, 0.78f, 0, 0)), Box(0, -0.3f, 0.85f, 0.35f, 0.06f, true),
                        Box(0, -0.32f, 0.82f, 0.14f, 0.05f), Box(0, 0.02f, 0.45f, 0.09f, 0.03f, true)};
             return Placed(s, 0, 1, {0, 0.12f});
         }},
        {"boots",
         [] {
             return Shape{
                 Poly({{-0.5f, 0.9f}, {0.08f, 0.9f}, {0.08f, -0.15f}, {0.8f, -0.42f}, {0.8f, -0.82f}, {-0.5f, -0.82f}}),
                 Line(-0.5f, -0.55f, 0.8f, -0.55f, 0.06f, true)};
         }},
        {"glove",
         [] {
             return Shape{Box(-0.05f, -0.15f, 0.48f, 0.42f, 0.16f), Line(-0.38f, 0.2f, -0.38f, 0.72f, 0.2f),
                          Line(-0.13f, 0.25f, -0.13f, 0.88f, 0.2f), Line(0.12f, 0.25f, 0.12f, 0.86f, 0.2f),
                          Line(0.36f, 0.2f, 0.36f, 0.7f, 0.2f),     Line(0.35f, -0.2f, 0.78f, 0.2f, 0.22f),
                          Box(-0.05f, -0.72f, 0.46f, 0.16f, 0.05f), Line(-0.5f, -0.5f, 0.4f, -0.5f, 0.06f, true)};
         }},
        {"ring",
         [] {
             Shape s;
             // The band spans y from 0.28 to 0.48 at its top. The stone's lowest corner at 0.3
             // falls within it, so the stone is joined to the ring but does not stick into the
             // opening.
             Arc(s, 0, -0.2f, 0.58f, 0, 360, 0.2f);
             s.push_back(Poly({{0, 0.95f}, {0.3f, 0.55f}, {0, 0.3f}, {-0.3f, 0.55f}}));
             return s;
         }},
        {"amulet",
         [] {
             Shape s;
             Arc(s, 0, 0.25f, 0.6f, 15, 165, 0.08f);
             s.push_back(Poly(StarPoints(6, 0.45f, 0, 90)));
             s.push_back(Circle(0, 0, 0.18f, true));
             // The parts are laid out round the pendant's centre, and this shift balances the
             // whole: the top goes from 0.89 to 0.64 and the bottom from -0.45 to -0.7.
             return Placed(s, 0, 1, {0, -0.25f});
         }},
    };
}

// elements and effects
BuilderList ElementsAndEffects() {
    return {
        {"heart",
         [] {
             return Shape{Circle(-0.38f, 0.28f, 0.44f), Circle(0.38f, 0.28f, 0.44f),
                          Poly({{-0.8f, 0.12f}, {0.8f, 0.12f}, {0, -0.88f}})};
         }},
        {"star", [] { return Shape{Poly(StarPoints(5, 0.98f, 0.42f))}; }},
        {"bolt",
         [] {
             return Shape{Poly({{0.28f, 0.98f},
                                {-0.58f, -0.06f},
                                {-0.06f, -0.06f},
                                {-0.32f, -0.98f},
                                {0.58f, 0.16f},
                                {0.06f, 0.16f}})};
         }},
        {"flame",
         [] {
             return Shape{
                 Poly({{0.02f, 0.98f},
                       {0.36f, 0.5f},
                       {0.6f, 0.08f},
                       {0.56f, -0.48f},
                       {0.24f, -0.86f},
                       {-0.24f, -0.86f},
                       {-0.56f, -0.48f},
                       {-0.6f, 0.02f},
                       {-0.36f, 0.4f},
                       {-0.16f, 0.12f}}),
                 Poly({{0.05f, 0.3f}, {0.28f, -0.25f}, {0.14f, -0.62f}, {-0.14f, -0.62f}, {-0.28f, -0.3f}}, true)};
         }},
        {"snowflake",
         [] {
             Shape s;
             // One arm is drawn along +y and repeated every 60 degrees. Segments keep their round
             // ends when turned, so the arms match.
             for (int arm = 0; arm < 6; ++arm) {
                 Append(s, Placed({Line(0, 0, 0, 0.92f, 0.13f), Line(0, 0.55f, 0.26f, 0.78f, 0.1f),
                                   Line(0, 0.55f, -0.26f, 0.78f, 0.1f)},
                                  60.0f * static_cast<float>(arm)));
             }
             return s;
         }},
        {"drop", [] { return Teardrop(); }},
        {"poison",
         [] {
             Shape s = Teardrop();
             s.push_back(Circle(-0.18f, -0.3f, 0.12f, true));
             s.push_back(Circle(0.2f, -0.45f, 0.08f, true));
             s.push_back(Circle(0.1f, -0.05f, 0.07f, true));
             return s;
         }},
        {"skull",
         [] {
             return Shape{Circle(0, 0.18f, 0.66f),
                          Box(0, -0.5f, 0.36f, 0.28f, 0.08f),
                          Circle(-0.26f, 0.12f, 0.17f, true),
                          Circle(0.26f, 0.12f, 0.17f, true),
                          Poly({{0, -0.08f}, {0.1f, -0.26f}, {-0.1f, -0.26f}}, true),
                          Line(-0.12f, -0.52f, -0.12f, -0.78f, 0.06f, true),
                          Line(0.12f, -0.52f, 0.12f, -0.78f, 0.06f, true)};
         }},
        {"sun",
         [] {
             Shape s = {Circle(0, 0, 0.44f)};
             // The rays start at 0.6 less their round end of 0.065, which leaves a gap to the
             // disc's edge at 0.44.
             for (int ray = 0; ray < 8; ++ray) Append(s, Placed({Line(0, 0.6f, 0, 0.92f, 0.13f)}, 45.0f * ray));
             return s;
         }},
        {"moon",
         [] {
             // The cut circle reaches beyond the disc at the upper right, so the result is an open
             // crescent and not a disc with a hole.
             return Shape{Circle(0, 0, 0.82f), Circle(0.38f, 0.28f, 0.66f, true)};
         }},
        {"leaf",
         [] {
             return Placed({Poly(Ellipse(0, 0, 0.95f, 0.5f)), Line(-0.95f, 0, 0.6f, 0, 0.07f, true)}, 45);
         }},
        {"wing",
         [] {
             return Shape{Poly({{-0.88f, -0.25f},
                                {-0.35f, 0.68f},
                                {0.55f, 0.88f},
                                {0.9f, 0.55f},
                                {0.35f, 0.38f},
                                {0.8f, 0.15f},
                                {0.28f, 0.0f},
                                {0.6f, -0.28f},
                                {-0.02f, -0.32f}})};
         }},
        {"eye",
         [] {
             // Three layers in strict order: the filled outline, the cut for the iris, then the
             // pupil, which the cut would erase if it came first.
             return Shape{Poly({{-0.95f, 0},
                                {-0.5f, 0.42f},
                                {0, 0.55f},
                                {0.5f, 0.42f},
                                {0.95f, 0},
                                {0.5f, -0.42f},
                                {0, -0.55f},
                                {-0.5f, -0.42f}}),
                          Circle(0, 0, 0.36f, true), Circle(0, 0, 0.2f)};
         }},
        {"bomb",
         [] {
             return Shape{Circle(-0.1f, -0.18f, 0.68f), Box(0.33f, 0.38f, 0.16f, 0.12f, 0.03f),
                          Line(0.4f, 0.48f, 0.62f, 0.78f, 0.09f), Poly(StarPoints(4, 0.2f, 0.07f, 90))};
         }},
        {"gear",
         [] {
             Shape s = {Circle(0, 0, 0.64f)};
             // Each tooth spans 0.56 to 0.96 from the centre and so overlaps the disc of radius
             // 0.64. The first stays a box and the other seven become polygons; with no corner
             // rounding they look the same.
             for (int tooth = 0; tooth < 8; ++tooth) Append(s, Placed({Box(0, 0.76f, 0.14f, 0.2f)}, 45.0f * tooth));
             s.push_back(Circle(0, 0, 0.27f, true));
             return s;
         }},
        {"orbit",
         [] {
             Shape s;
             Arc(s, 0, 0, 0.68f, 0, 360, 0.08f);
             s.push_back(Circle(0, 0, 0.26f));
             for (int ball = 0; ball < 3; ++ball) Append(s, Placed({Circle(0, 0.68f, 0.2f)}, 120.0f * ball));
             return s;
         }},
    };
}

// shots and stats
BuilderList ShotsAndStats() {
    return {
        {"arrow", [] { return Arrow(); }},
        {"up", [] { return Placed(Arrow(), 90); }},
        {"multishot",
         [] {
             // three arrows fanning out from one point at the bottom
             const Shape fromTail = {Line(0, 0, 1.1f, 0, 0.15f), Poly({{1.0f, 0.3f}, {1.55f, 0}, {1.0f, -0.3f}})};
             Shape s;
             // Each copy is turned about its tail at the origin before the shift, so all three
             // start at (0, -0.72). `Arrow()` has its tail at x = -0.85, so turned copies of it
             // would cross instead of fanning out. The middle tip lands at 1.55 * 0.95 - 0.72,
             // about 0.75.
             for (float angle : {48.0f, 90.0f, 132.0f}) Append(s, Placed(fromTail, angle, 0.95f, {0, -0.72f}));
             return s;
         }},
        {"double",
         [] {
             // Each head is 0.42 * 0.85 = 0.357 wide on either side of its shaft, just under the
             // 0.38 shift, so a narrow gap stays between the arrows. A larger scale needs a larger
             // shift.
             Shape s = Placed(Arrow(), 90, 0.85f, {-0.38f, 0});
             Append(s, Placed(Arrow(), 90, 0.85f, {0.38f, 0}));
             return s;
         }},
        {"bounce",
         [] {
             return Shape{Line(-0.85f, 0.7f, -0.05f, -0.55f, 0.15f), Line(-0.05f, -0.55f, 0.45f, 0.3f, 0.15f),
                          Poly({{0.2f, 0.42f}, {0.7f, 0.78f}, {0.68f, 0.12f}}),
                          Line(-0.95f, -0.8f, 0.95f, -0.8f, 0.1f)};
         }},
        {"pierce",
         [] {
             Shape s;
             Arc(s, 0, 0, 0.48f, 0, 360, 0.14f);
             Append(s, Arrow());
             return s;
         }},
        {"ricochet",
         [] {
             // Consecutive segments share an end point, and their round ends fill the corner of
             // each bend.
             return Shape{Line(-0.9f, -0.6f, -0.35f, 0.3f, 0.14f), Line(-0.35f, 0.3f, 0.1f, -0.35f, 0.14f),
                          Line(0.1f, -0.35f, 0.5f, 0.35f, 0.14f), Poly({{0.3f, 0.45f}, {0.75f, 0.8f}, {0.72f, 0.2f}})};
         }},
        {"plus",
         [] {
             return Shape{Line(-0.72f, 0, 0.72f, 0, 0.3f), Line(0, -0.72f, 0, 0.72f, 0.3f)};
         }},
        {"cross",
         [] {
             return Placed({Line(-0.72f, 0, 0.72f, 0, 0.26f), Line(0, -0.72f, 0, 0.72f, 0.26f)}, 45);
         }},
        {"check",
         [] {
             return Shape{Line(-0.7f, 0.02f, -0.2f, -0.5f, 0.24f), Line(-0.2f, -0.5f, 0.75f, 0.6f, 0.24f)};
         }},
        {"potion",
         [] {
             return Shape{Circle(0, -0.36f, 0.54f), Box(0, 0.35f, 0.17f, 0.32f), Box(0, 0.72f, 0.27f, 0.09f, 0.03f),
                          Line(-0.3f, -0.28f, 0.3f, -0.28f, 0.06f, true)};
         }},
        {"clock",
         [] {
             Shape s;
             Arc(s, 0, 0, 0.78f, 0, 360, 0.15f);
             s.push_back(Line(0, 0, 0, 0.5f, 0.13f));
             s.push_back(Line(0, 0, 0.36f, -0.12f, 0.13f));
             return s;
         }},
    };
}

// currencies and rewards
BuilderList CurrenciesAndRewards() {
    return {
        {"coin",
         [] {
             Shape s = {Circle(0, 0, 0.88f)};
             // A cut ring makes a groove from radius 0.6 to 0.68, leaving a rim outside it and a
             // disc inside, into which the star is then cut.
             Arc(s, 0, 0, 0.64f, 0, 360, 0.08f, true);
             s.push_back(Poly(StarPoints(4, 0.36f, 0.14f, 90), true));
             return s;
         }},
        {"gem",
         [] {
             return Shape{Poly({{-0.8f, 0.3f}, {-0.42f, 0.74f}, {0.42f, 0.74f}, {0.8f, 0.3f}, {0, -0.88f}}),
                          Line(-0.8f, 0.3f, 0.8f, 0.3f, 0.06f, true), Line(-0.2f, 0.3f, 0, -0.75f, 0.05f, true),
                          Line(0.2f, 0.3f, 0, -0.75f, 0.05f, true)};
         }},
        {"key",
         [] {
             Shape s;
             Arc(s, -0.45f, 0.45f, 0.32f, 0, 360, 0.16f);
             // The shaft begins about 0.325 from the ring's centre, on the stroke itself, so it
             // does not show in the hole.
             s.push_back(Line(-0.22f, 0.22f, 0.76f, -0.76f, 0.15f));
             s.push_back(Line(0.42f, -0.42f, 0.62f, -0.22f, 0.13f));
             s.push_back(Line(0.62f, -0.62f, 0.82f, -0.42f, 0.13f));
             return s;
         }},
        {"chest",
         [] {
             // The plate comes after the groove between lid and body, so it covers the groove in
             // the middle.
             return Shape{Box(0, -0.25f, 0.85f, 0.52f, 0.08f), Box(0, 0.42f, 0.85f, 0.3f, 0.28f),
                          Line(-0.85f, 0.14f, 0.85f, 0.14f, 0.07f, true), Box(0, 0.1f, 0.13f, 0.17f, 0.04f)};
         }},
        {"energy",
         [] {
             Shape s;
             Arc(s, 0, 0, 0.8f, 0, 360, 0.12f);
             // The same six corners as "bolt", so a change to one needs the other to match. At 0.6
             // the tips reach 0.59 up and down, clear of the ring's inner edge at 0.74.
             Append(s, Placed(Shape{Poly({{0.28f, 0.98f},
                                          {-0.58f, -0.06f},
                                          {-0.06f, -0.06f},
                                          {-0.32f, -0.98f},
                                          {0.58f, 0.16f},
                                          {0.06f, 0.16f}})},
                              0, 0.6f));
             return s;
         }},
        {"book",
         [] {
             return Shape{Box(-0.42f, 0, 0.4f, 0.7f, 0.06f), Box(0.42f, 0, 0.4f, 0.7f, 0.06f),
                          Line(0, 0.7f, 0, -0.7f, 0.06f, true), Line(-0.65f, 0.35f, -0.2f, 0.35f, 0.06f, true),
                          Line(0.2f, 0.35f, 0.65f, 0.35f, 0.06f, true)};
         }},
        {"hero",
         [] {
             return Shape{Circle(0, 0.48f, 0.34f),
                          Poly({{-0.7f, -0.9f}, {-0.55f, -0.1f}, {0, 0.12f}, {0.55f, -0.1f}, {0.7f, -0.9f}})};
         }},
    };
}

// interface marks
BuilderList InterfaceMarks() {
    return {
        {"lock",
         [] {
             Shape s = {Box(0, -0.32f, 0.62f, 0.48f, 0.1f)};
             Arc(s, 0, 0.18f, 0.38f, 0, 180, 0.15f);
             // The half circle ends at y = 0.18 and the body's top is at 0.16, so these legs carry
             // the shackle down into the body.
             s.push_back(Line(-0.38f, 0.18f, -0.38f, -0.1f, 0.15f));
             s.push_back(Line(0.38f, 0.18f, 0.38f, -0.1f, 0.15f));
             s.push_back(Circle(0, -0.24f, 0.12f, true));
             s.push_back(Line(0, -0.3f, 0, -0.55f, 0.09f, true));
             return s;
         }},
        {"sound",
         [] {
             Shape s = Speaker();
             Arc(s, 0.05f, 0, 0.38f, -50, 50, 0.11f);
             Arc(s, 0.05f, 0, 0.7f, -50, 50, 0.11f);
             return s;
         }},
        {"mute",
         [] {
             Shape s = Speaker();
             s.push_back(Line(0.25f, 0.3f, 0.85f, -0.3f, 0.13f));
             s.push_back(Line(0.25f, -0.3f, 0.85f, 0.3f, 0.13f));
             return s;
         }},
        {"music",
         [] {
             return Shape{Circle(-0.45f, -0.55f, 0.26f), Circle(0.45f, -0.38f, 0.26f),
                          Line(-0.22f, -0.55f, -0.22f, 0.72f, 0.11f), Line(0.68f, -0.38f, 0.68f, 0.88f, 0.11f),
                          Poly({{-0.27f, 0.82f}, {0.73f, 0.98f}, {0.73f, 0.68f}, {-0.27f, 0.52f}})};
         }},
        {"globe",
         [] {
             Shape s;
             Arc(s, 0, 0, 0.82f, 0, 360, 0.12f);
             s.push_back(Line(-0.8f, 0, 0.8f, 0, 0.1f));
             // No part kind strokes an ellipse, so the meridian is a filled one with a smaller one
             // cut out. The cut also removes the equator for x between -0.24 and 0.24, but at 0.7
             // high it stays within the outer ring's inner edge at 0.76.
             s.push_back(Poly(Ellipse(0, 0, 0.36f, 0.82f)));
             s.push_back(Poly(Ellipse(0, 0, 0.24f, 0.7f), true));
             return s;
         }},
        {"gift",
         [] {
             Shape s = {Box(0, -0.35f, 0.72f, 0.5f, 0.05f), Box(0, 0.3f, 0.84f, 0.18f, 0.05f),
                        Line(0, 0.45f, 0, -0.85f, 0.16f, true), Line(-0.8f, 0.12f, 0.8f, 0.12f, 0.06f, true)};
             Arc(s, -0.26f, 0.64f, 0.2f, 0, 360, 0.09f);
             Arc(s, 0.26f, 0.64f, 0.2f, 0, 360, 0.09f);
             return s;
         }},
        {"calendar",
         [] {
             // The page opening is cut before the day squares are added, so they stand inside it.
             return Shape{Box(0, -0.1f, 0.8f, 0.72f, 0.1f),       Box(0, -0.25f, 0.62f, 0.45f, 0.04f, true),
                          Box(-0.3f, -0.1f, 0.12f, 0.12f),        Box(0.3f, -0.1f, 0.12f, 0.12f),
                          Box(0, -0.45f, 0.12f, 0.12f),           Line(-0.42f, 0.72f, -0.42f, 0.95f, 0.13f),
                          Line(0.42f, 0.72f, 0.42f, 0.95f, 0.13f)};
         }},
        {"home",
         [] {
             return Shape{Poly({{-0.9f, 0.05f}, {0, 0.9f}, {0.9f, 0.05f}}), Box(0, -0.4f, 0.62f, 0.5f),
                          Box(0, -0.55f, 0.16f, 0.35f, 0.03f, true)};
         }},
        {"play",
         [] {
             return Shape{Poly({{-0.55f, 0.8f}, {0.85f, 0}, {-0.55f, -0.8f}})};
         }},
        {"pause",
         [] {
             return Shape{Box(-0.35f, 0, 0.17f, 0.72f, 0.04f), Box(0.35f, 0, 0.17f, 0.72f, 0.04f)};
         }},
        {"video",
         [] {
             return Shape{Box(-0.2f, 0, 0.62f, 0.48f, 0.1f), Poly({{0.4f, 0}, {0.92f, 0.42f}, {0.92f, -0.42f}}),
                          Poly({{-0.42f, 0.24f}, {0.05f, 0}, {-0.42f, -0.24f}}, true)};
         }},
    };
}

// The one table behind both public methods. It is filled on first use and not changed afterwards,
// and its key order gives `Names` its sorting.
const std::map<std::string, Builder, std::less<>>& Builders() {
    static const std::map<std::string, Builder, std::less<>> builders = [] {
        std::map<std::string, Builder, std::less<>> all;
        // `group` is a copy on purpose: elements of a braced list are const, and the names and
        // builders could not be moved out of them.
        for (BuilderList group :
             {Weapons(), Armour(), ElementsAndEffects(), ShotsAndStats(), CurrenciesAndRewards(), InterfaceMarks()}) {
            for (auto& [name, builder] : group) {
                // The insertion stands outside the assert so that it also happens where asserts
                // are disabled; there `added` goes unread, hence the attribute. On a duplicate
                // name the map keeps the entry from the earlier group.
                [[maybe_unused]] const bool added = all.emplace(std::move(name), std::move(builder)).second;
                assert(added && "two symbols of one name");
            }
        }
        return all;
    }();
    return builders;
}

}  // namespace

// The pointer leads into a table that does not change after it is built, so callers may keep it
// and share it, and must not free it. The name has to match exactly, including case.
const IconGlyphs::Shape* IconGlyphs::Find(std::string_view name) {
    // built once, on first use (also safe when painters on several threads ask first)
    static const std::map<std::string, Shape, std::less<>> shapes = [] {
        std::map<std::string, Shape, std::less<>> built;
        // Runs every builder, not just the one asked for, so the first lookup bears the whole cost
        // and later ones are plain map searches.
        for (const auto& [shapeName, builder] : Builders()) built.emplace(shapeName, builder());
        return built;
    }();
    // `std::less<>` lets the map compare its keys with the view directly, so a lookup creates no
    // temporary string.
    const auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : &it->second;
}

// Returns a fresh copy on each call and builds no shapes.
std::vector<std::string> IconGlyphs::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}
