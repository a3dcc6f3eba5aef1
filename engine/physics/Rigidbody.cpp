#include "engine/physics/Rigidbody.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    // Normally gone through OnDisable; a component freed without its hooks must not leave a dangling record.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::MovePosition(const Vector3& value) {
    pendingPosition_ = value;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    pendingRotation_ = value;
    hasPendingRotation_ = true;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::OnEnable() { scene().GetSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
