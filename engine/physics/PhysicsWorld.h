#pragma once
// One scene's collision world (scene.GetSystem<PhysicsWorld>()). Colliders and bodies register themselves while
// enabled and active. Each fixed step, after the behaviours' FixedUpdate, it moves kinematic bodies, resolves the
// moves of the other bodies against the scenery, then finds the touching pairs and dispatches the trigger and
// collision events to the behaviours on both objects (sorted by creation order of the colliders, so runs repeat).
// Events: OnTriggerEnter when a trigger pair first overlaps, OnTriggerStay at each later step, OnTriggerExit when
// it stops; OnCollisionEnter/Exit for two solid colliders touching, at least one on a non-kinematic body. Trigger
// pairs need a body (kinematic or not) on at least one side; colliders of one body never pair with each other.
// A collider that is disabled, deactivated or destroyed while in a pair sends the exits at once, to the
// behaviours that are still active (never to a destroyed or deactivated object's own behaviours), and only to the
// side(s) that heard the enter. Events reach every active and enabled behaviour on the collider's own object.
// Queries (see Physics) bring moved colliders up to date first, so they see every move made before them.

#include "engine/core/Scene.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class DebugLineSink;

// The swept shape of a query.
struct CastShape {
    enum class Kind { Ray, Sphere, Box };
    Kind kind = Kind::Ray;
    Vector3 origin{0.0f};  // start position (centre of the sphere or box)
    float radius = 0.0f;
    Vector3 halfExtents{0.0f};
    Quaternion orientation{1, 0, 0, 0};
};

struct QueryFilter {
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool hitTriggers = true;
};

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Sweeps `shape` along `direction` over `maxDistance`. With `first` set: the nearest hit (true when found).
    // With `all` set: every hit, ordered by distance (cleared first). See Physics for the rules.
    bool Cast(const CastShape& shape, const Vector3& direction, float maxDistance, const QueryFilter& filter,
              RaycastHit* first, std::vector<RaycastHit>* all);
    // Colliders touching a sphere, in creation order; stops at the first when `results` is null. True when any.
    bool OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                       std::vector<Collider*>* results);

    // Every collider brought up to date now (see Physics::SyncTransforms).
    void SyncTransforms();

    void FixedStep(float fixedDelta) override;
    void Render() override;

    // Current pairs (tests and debug overlays).
    [[nodiscard]] std::size_t ColliderCount() const;
    [[nodiscard]] std::size_t ContactCount() const;
    // Draws every collider's outline (triggers in another colour).
    // Outlines of the colliders and triggers, as far as the sink draws those layers.
    void DrawDebug(DebugLineSink& sink) const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    void AddCollider(Collider& collider);
    // Without exits when the collider is being freed without its hooks.
    void RemoveCollider(Collider& collider, bool sendExits = true);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
