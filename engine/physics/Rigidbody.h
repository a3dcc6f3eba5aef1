#pragma once
// A body moved by code (the hero, walking monsters), with every collider on its object and below it.
// There are no forces, gravity or velocities: code moves the body (its transform, or MovePosition), and at each
// fixed step the physics world resolves the move against the static scenery (colliders without a body, and those
// of kinematic bodies) on layers that collide with the body's colliders:
//   - a body that ends a step inside an obstacle it was outside of is put back where its path met the obstacle and
//     slides along it for the rest of the step, so it never crosses a wall thinner than its move (0.2 units at
//     10 units/s), however small the body; a kinematic body it overlapped already at the start does not hold it;
//   - obstacles it only passed over (a jump) do not stop it; a move longer than teleportDistance in one step is
//     a teleport, after which the body is pushed out of whatever it overlaps by the shortest way, a push stopping
//     at the face of any other obstacle it meets (a body squeezed against a wall is never pushed through it);
//   - frozen position axes (constraints) are never changed by the slide or the push-out.
// Kinematic bodies are never pushed; they push nothing either, but block non-kinematic bodies like scenery.
// Bodies do not push each other; they touch (collision events) and pass.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstddef>

namespace engine {

class PhysicsWorld;

// Bit values of Rigidbody::constraints, as templates store them.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

class Rigidbody final : public Behaviour {
public:
    // Units a body may move in one fixed step and still have its path checked.
    static constexpr float teleportDistance = 1.0f;

    ~Rigidbody() override;

    bool isKinematic = false;
    // Bodies never turn by physics here; both rotation settings are kept for templates and for callers to read.
    bool freezeRotation = false;
    int constraints = RigidbodyConstraints::None;

    // Moves the body to a world position / rotation at the next fixed step (resolved like any move there).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;

    [[nodiscard]] bool IsInWorld() const { return world_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::size_t index_ = 0;           // in the world's body list
    Vector3 resolvedPosition_{0.0f};  // where the last fixed step left the body
    Vector3 pendingPosition_{0.0f};
    Quaternion pendingRotation_{1, 0, 0, 0};
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
};

}  // namespace engine
