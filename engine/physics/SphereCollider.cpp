/*
 * Stores a sphere's radius, never below zero, and turns it into a scaled shape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

void SphereCollider::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    MarkShapeChanged();
}

void SphereCollider::FillShape(ColliderShape& shape, const Vector3& scale) const {
    shape.kind = ColliderShape::Kind::Sphere;
    // Radius 0.5 at scale (1, 3, 2) gives 1.5.
    shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
