#pragma once
// What OnCollisionEnter/OnCollisionExit receive: the other collider of a touching pair, seen from the receiver.
// The pointers are valid during the call only.

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body; null when it is static
    Vector3 point{0.0f};             // a contact point in world space
    Vector3 normal{0.0f};            // contact normal, pointing from the other collider towards the receiver's

    [[nodiscard]] GameObject& gameObject() const;
    [[nodiscard]] Transform& transform() const;
};

}  // namespace engine
