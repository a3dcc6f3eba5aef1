#pragma once
// Results of physics queries.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"

namespace engine {

class Transform;

// Whether a query sees trigger colliders: UseGlobal follows Physics::QueriesHitTriggers() (on by default).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Ref<Collider> collider;
    // Where the ray or the swept shape first touches the collider, and the collider's surface normal there.
    // A sweep that starts overlapping the collider reports point (0,0,0), distance 0 and the normal opposite to
    // the sweep direction.
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;  // along the query direction from its origin

    // The hit collider's transform and body; null when the collider is gone.
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] Rigidbody* rigidbody() const;
};

}  // namespace engine
