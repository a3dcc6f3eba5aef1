#pragma once
// Base of the collider components: one convex shape on its object's layer, attached to the object's world
// transform (moving or re-parenting the object moves the shape). While enabled and active in the hierarchy it
// takes part in its scene's physics queries and contacts; disabling or deactivating it removes it at once.
// A collider on an object with a Rigidbody, or under one, belongs to that body; one without is static scenery.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A collider's shape in world space, scale applied.
struct ColliderShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    Vector3 position{0.0f};  // centre
    Quaternion rotation{1, 0, 0, 0};
    Vector3 halfExtents{0.0f};  // box
    float radius = 0.0f;        // sphere, capsule
    float halfHeight = 0.0f;    // capsule: half the distance between the centres of its two end spheres
    int axis = 1;               // capsule: 0 x, 1 y, 2 z of the rotated frame

    [[nodiscard]] Bounds WorldBounds() const;
    [[nodiscard]] bool ContainsPoint(const Vector3& point) const;  // surface counts as inside
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never blocks or pushes anything.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    // Centre of the shape in the object's local space.
    [[nodiscard]] const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);

    // The shape and its axis-aligned bounds as of now (not as of the last physics step).
    [[nodiscard]] ColliderShape WorldShape() const;
    [[nodiscard]] Bounds bounds() const { return WorldShape().WorldBounds(); }
    // The enabled Rigidbody on this object or the nearest parent; null for static colliders.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    // Registered with its scene's physics world (enabled and active).
    [[nodiscard]] bool IsInWorld() const { return world_ != nullptr; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() = default;
    // Setters of the shape's parameters call this so the world rebuilds the shape before its next use.
    void MarkShapeChanged();
    // Kind and size in the object's local frame, `scale` being the absolute lossy scale of the transform.
    virtual void FillShape(ColliderShape& shape, const Vector3& scale) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    void* proxy_ = nullptr;  // the world's record of this collider
    Vector3 center_{0.0f};
    bool isTrigger_ = false;
};

}  // namespace engine
