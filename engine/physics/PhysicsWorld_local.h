#pragma once
// Inside the physics world: the Bullet collision world and our records around it. Only engine_physics compiles
// against this header (Bullet is a private dependency).

#include "engine/core/Layers.h"
#include "engine/physics/LayerBroadphase_local.h"
#include "engine/physics/Narrowphase.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// The size part of a shape; a Bullet shape is rebuilt only when it changes.
struct ShapeSize {
    ColliderShape::Kind kind = ColliderShape::Kind::Sphere;
    Vector3 halfExtents{0.0f};
    float radius = 0.0f;
    float halfHeight = 0.0f;
    int axis = 1;
    bool operator==(const ShapeSize&) const = default;
};

// A Bullet shape for a collider or query shape of that size.
std::unique_ptr<btConvexShape> MakeShape(const ShapeSize& size);
// A box with a margin small enough for tiny boxes (Bullet's margin rounds the corners).
void InitBoxShape(btBoxShape& box);

// The world's record of one registered collider.
struct ColliderProxy {
    btCollisionObject object;  // user pointer: this record
    std::unique_ptr<btConvexShape> shape;
    ShapeSize builtSize;
    ColliderShape worldShape;                                  // as of the last sync
    Convex convex;                                             // the same, for the narrow phase
    btVector3 broadphaseMin{0, 0, 0}, broadphaseMax{0, 0, 0};  // the exact box given to the broadphase
    Collider* collider = nullptr;
    std::uint64_t id = 0;  // the collider's instance id: the order of events and results
    int layer = 0;         // the layer list this record sits in
    std::size_t layerIndex = 0;
    bool isTrigger = false;
    bool inBroadphase = false;

    // The body this collider belongs to, and the parent chain it was found through: valid while the world's body
    // generation is unchanged and the chain still matches (re-parenting anywhere in it breaks the match).
    Rigidbody* body = nullptr;
    std::uint64_t bodyGeneration = ~0ull;
    static constexpr int maxChain = 4;
    std::array<const Transform*, maxChain> chain{};
    int chainLength = -1;  // -1: chain too long to cache
};

// One polled record per collider, packed per layer so a query only looks at the layers it asks for.
struct LayerEntry {
    const Transform* transform;
    std::uint64_t version;  // the transform version the record was synced at (Stale: sync before use)
    ColliderProxy* proxy;
};
inline constexpr std::uint64_t staleVersion = ~0ull;

enum class ContactKind : std::uint8_t { Trigger, Collision };

// A touching pair, ordered so idA < idB.
struct Contact {
    std::uint64_t idA = 0, idB = 0;
    ContactKind kind = ContactKind::Trigger;
    Ref<Collider> a, b;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};      // from b towards a
    std::uint8_t entered = 0;  // the sides whose enter event went out: 1 = a, 2 = b (exits go to those only)
    bool dead = false;         // ended during a dispatch; dropped afterwards

    [[nodiscard]] bool SameKey(const Contact& o) const { return idA == o.idA && idB == o.idB && kind == o.kind; }
    [[nodiscard]] bool KeyLess(const Contact& o) const {
        if (idA != o.idA) return idA < o.idA;
        if (idB != o.idB) return idB < o.idB;
        return kind < o.kind;
    }
};

inline ColliderProxy& ProxyOf(const btCollisionObject* object) {
    return *static_cast<ColliderProxy*>(object->getUserPointer());
}
inline ColliderProxy& ProxyOf(const btBroadphaseProxy* proxy) {
    return ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// The layer the collider's object is on now (the list a record sits in may lag behind a layer change).
int LiveLayer(const ColliderProxy& proxy);
bool LayersCollide(int a, int b);

}  // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Bullet: configuration and dispatcher (the world needs them; we run our own narrow phase), broadphase, world.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<detail::LayerBroadphase> broadphase;
    std::unique_ptr<btCollisionWorld> world;

    // Colliders: the per-layer poll lists and spare records for reuse (pooled objects come and go often).
    std::array<std::vector<detail::LayerEntry>, Layers::count> layers;
    std::vector<std::unique_ptr<detail::ColliderProxy>> spare;
    std::size_t colliderCount = 0;

    // Bodies by creation order, with their colliders (rebuilt at every full sync).
    struct BodyRecord {
        Rigidbody* body;
        std::vector<detail::ColliderProxy*> colliders;  // all of them, triggers too
        std::vector<detail::ColliderProxy*> solids;
    };
    std::vector<BodyRecord> bodies;
    std::uint64_t bodyGeneration = 0;

    // Contacts of the last step (sorted), and scratch lists reused every step.
    std::vector<detail::Contact> contacts, found, merged, ended;
    int dispatching = 0;
    bool contactsHaveDead = false;

    // Scratch of the body step.
    struct Penetration {
        detail::ColliderProxy* solid;
        detail::ColliderProxy* obstacle;
        float depth;     // > 0
        Vector3 normal;  // out of the obstacle
    };
    std::vector<Penetration> penetrations;
    std::vector<detail::ColliderProxy*> candidates;
    std::vector<detail::ColliderProxy*> obstacles;
    std::vector<std::pair<detail::ColliderProxy*, detail::ColliderProxy*>> nearby;  // (solid, obstacle)
    std::uint32_t obstacleLayers = 0;  // layers that hold any obstacle for bodies (as of the last full sync)

    // registration and syncing
    detail::ColliderProxy& Register(Collider& collider);
    void Unregister(detail::ColliderProxy& proxy);
    void Sync(detail::LayerEntry& entry);
    void SyncLayers(std::uint32_t mask);
    void SyncAll();
    Rigidbody* ResolveBody(detail::ColliderProxy& proxy);
    void UpdateBroadphase(detail::ColliderProxy& proxy);
    // Into `candidates`: the colliders on the masked layers whose exact boxes meet the box.
    void CollectCandidates(std::uint32_t layerMask, const btVector3& min, const btVector3& max);

    // bodies
    void StepBodies();
    Vector3 ResolveMove(BodyRecord& record, const Vector3& start, const Vector3& target, const Vector3& current);
    // Into `nearby`: the obstacles each solid of the body could meet moving by `from` to `to` (offsets from where
    // its colliders were synced), gathered once per move.
    void GatherObstacles(const BodyRecord& record, const Vector3& from, const Vector3& to);
    // Into `penetrations`: the nearby obstacles the body overlaps at that offset.
    void FindPenetrations(const Vector3& offset);
    // The share (0 to 1) of `push` the body at that offset travels before it meets a nearby obstacle it is not
    // leaving: a push out of one obstacle stops at the face of the next, and at scenery it is inside already (a
    // kinematic body it overlaps, as `penetrations` holds them, does not stop it).
    [[nodiscard]] float PushReach(const Vector3& offset, const Vector3& push);
    bool IsObstacleFor(const detail::ColliderProxy& solid, const detail::ColliderProxy& other) const;

    // contacts
    void FindContacts();
    void MergeContacts();
    void DispatchContacts();
    void EndContactsOf(const Collider& collider, bool sendExits);
    void CompactContacts();
};

}  // namespace engine
