/*
 * Limits the capsule's parameters as they are set, then derives a scaled radius and half height
 * from them when the shape is built.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <string>

namespace engine {

void CapsuleCollider::SetRadius(float value) {
    radius_ = std::max(0.0f, value);
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = std::max(0.0f, value);
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // The direction later indexes the scale vector, so it has to stay within 0 to 2.
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider direction " + std::to_string(value) + " is not 0, 1 or 2; using 1 (y)");
        value = 1;
    }
    direction_ = value;
    MarkShapeChanged();
}

void CapsuleCollider::FillShape(ColliderShape& shape, const Vector3& scale) const {
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = direction_;
    const float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    shape.radius = radius_ * across;
    // The rounded ends come off the half length: height 2 and radius 0.5 at scale 1 leave 0.5. A
    // height below twice the radius leaves 0, a sphere.
    shape.halfHeight = std::max(0.0f, height_ * scale[direction_] * 0.5f - shape.radius);
}

}  // namespace engine
