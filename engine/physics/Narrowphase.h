#pragma once
// Exact distance and sweep tests between the collider primitives, in world space. Spheres and capsules are swept
// spheres (a core segment, possibly of zero length, and a radius); boxes are oriented boxes. Engine-internal.
//
// Distances are exact, except between two separated boxes, where the separating-axis gap is used: it is never more
// than the true distance, exact for face contacts, and only decides "touching within a few millimetres" here.
// Every distance is a convex function of a translation of either shape, which makes the sweeps exact too.

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

#include <glm/mat3x3.hpp>

namespace engine::detail {

struct Convex {
    bool isBox = false;
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};        // box: its unit axes as columns
    Vector3 half{0.0f};          // box: half extents
    Vector3 p0{0.0f}, p1{0.0f};  // swept sphere: the core segment
    float radius = 0.0f;

    static Convex From(const ColliderShape& shape);
    static Convex Point(const Vector3& at) { return Sphere(at, 0.0f); }
    static Convex Sphere(const Vector3& at, float radius);
    static Convex Box(const Vector3& at, const Quaternion& rotation, const Vector3& halfExtents);
    [[nodiscard]] Convex Moved(const Vector3& offset) const;
};

struct Proximity {
    float distance = 0.0f;    // negative: penetration depth
    Vector3 normal{0, 1, 0};  // unit, from b towards a: moving a along it by -distance separates them
    Vector3 point{0.0f};      // a closest (or deepest contact) point on b
};

[[nodiscard]] Proximity Measure(const Convex& a, const Convex& b);

// Moves `a` by `motion` against a fixed `b`: true and the fraction of the motion at which they come within `skin`
// of each other (and the proximity there), when that happens. Never true for a pair that starts within `skin`
// and does not move closer.
bool Sweep(const Convex& a, const Vector3& motion, const Convex& b, float skin, float& fraction, Proximity& at);

}  // namespace engine::detail
