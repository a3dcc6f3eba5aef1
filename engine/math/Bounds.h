#pragma once
// An axis-aligned box in world space (a collider's or a renderer's bounds, a navigation volume).

#include "engine/math/Math.h"

#include <glm/common.hpp>

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}
    [[nodiscard]] static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }
    [[nodiscard]] static Bounds FromCenterExtents(const Vector3& centre, const Vector3& halfSize) {
        return Bounds(centre, halfSize * 2.0f);
    }

    [[nodiscard]] Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }

    // Boundaries count as inside.
    [[nodiscard]] bool Contains(const Vector3& point) const {
        const Vector3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    [[nodiscard]] bool Intersects(const Bounds& other) const {
        const Vector3 d = glm::abs(other.center - center);
        const Vector3 e = extents + other.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    void Encapsulate(const Vector3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
    }
    [[nodiscard]] Vector3 ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }
    // The box around this box moved by a matrix.
    [[nodiscard]] Bounds Transformed(const Matrix4x4& m) const {
        Vector3 e(0.0f);
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(Vector3(m[axis])) * extents[axis];
        return FromCenterExtents(math::MultiplyPoint(m, center), e);
    }
};

}  // namespace engine
