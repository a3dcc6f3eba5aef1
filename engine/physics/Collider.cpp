/*
 * Builds a collider's world shape afresh from its transform and the subclass's FillShape, and
 * answers bounds and point tests on the result. OnEnable registers the collider with the scene's
 * PhysicsWorld and OnDisable takes it out. In between, the setters report through
 * MarkShapeChanged, which does nothing while world_ is null.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Vector3 CapsuleAxis(const ColliderShape& shape) {
    Vector3 axis(0.0f);
    axis[shape.axis] = 1.0f;
    return shape.rotation * axis;
}
}  // namespace

Bounds ColliderShape::WorldBounds() const {
    switch (kind) {
        case Kind::Sphere:
            return Bounds(position, Vector3(radius * 2.0f));
        case Kind::Box: {
            const glm::mat3 basis = glm::mat3_cast(rotation);
            Vector3 extents(0.0f);
            // Sums what the three turned half axes reach along each world axis: half extents of 1
            // turned 45 degrees about y reach about 1.41 on x and z, and 1 on y.
            for (int column = 0; column < 3; ++column) extents += glm::abs(basis[column]) * halfExtents[column];
            return Bounds(position, extents * 2.0f);
        }
        case Kind::Capsule: {
            // The two tips mirror each other about the centre, so the absolute value of one covers
            // both.
            const Vector3 tip = glm::abs(CapsuleAxis(*this) * halfHeight);
            return Bounds(position, (tip + Vector3(radius)) * 2.0f);
        }
    }
    return Bounds(position, Vector3(0.0f));
}

bool ColliderShape::ContainsPoint(const Vector3& point) const {
    // Undoing the rotation lets the box and capsule cases compare plain components.
    const Vector3 local = glm::inverse(rotation) * (point - position);
    switch (kind) {
        case Kind::Sphere:
            return glm::dot(local, local) <= radius * radius;
        case Kind::Box: {
            const Vector3 d = glm::abs(local);
            return d.x <= halfExtents.x && d.y <= halfExtents.y && d.z <= halfExtents.z;
        }
        case Kind::Capsule: {
            Vector3 nearest(0.0f);
            // Nearest point of the core segment: with half height 1, a local height of 3 clamps to
            // 1 and leaves a distance of 2 to hold against the radius.
            nearest[axis] = std::clamp(local[axis], -halfHeight, halfHeight);
            const Vector3 d = local - nearest;
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

Collider::~Collider() {
    // Normally gone through OnDisable; a component freed without its hooks must not leave a dangling record.
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vector3& value) {
    center_ = value;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

ColliderShape Collider::WorldShape() const {
    ColliderShape shape;
    const Transform& t = transform();
    // A mirrored object has negative scale; the absolute value keeps sizes from turning negative.
    FillShape(shape, glm::abs(t.lossyScale()));
    shape.position = t.TransformPoint(center_);
    shape.rotation = t.rotation();
    return shape;
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A body that is not in the world is passed over and the search goes on upwards, so an
        // outer body can take the collider.
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->IsInWorld()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() { scene().GetSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
