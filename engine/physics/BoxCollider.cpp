/*
 * Keeps the box's full size non-negative and turns it into scaled half extents when the shape is
 * built.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::SetSize(const Vector3& value) {
    size_ = glm::abs(value);
    MarkShapeChanged();
}

void BoxCollider::FillShape(ColliderShape& shape, const Vector3& scale) const {
    shape.kind = ColliderShape::Kind::Box;
    // Size 2 at scale 3 gives a half extent of 3.
    shape.halfExtents = size_ * scale * 0.5f;
}

}  // namespace engine
