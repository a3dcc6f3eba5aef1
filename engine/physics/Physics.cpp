/*
 * Turns each ray, sphere or box cast into a CastShape and hands it to the PhysicsWorld of the
 * current scene. Casts go through CastFirst or CastAll, which look up the world, build the filter
 * and draw the debug lines, while sphere overlaps go to the world directly. Without a current
 * scene a query finds nothing instead of failing. The layer masks and the trigger default are kept
 * here as process-wide state, so they belong to no scene and stay as set when the current scene
 * changes.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <array>
#include <string>

namespace engine {

namespace {

// One mask per layer: bit b of entry a says that layer a collides with layer b. The fill is needed
// because a value-initialised array holds zeros, which would mean that no pair collides.
std::array<std::uint32_t, Layers::count> collisionMasks = [] {
    std::array<std::uint32_t, Layers::count> masks{};
    masks.fill(Layers::all);
    return masks;
}();
// MakeFilter reads this at the time of the query, so a change takes effect from the next query on.
bool queriesHitTriggers = true;

// Guards the table index. The int is cast to std::size_t for indexing, so -1 would otherwise
// become a huge index.
bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::count; }

// An explicit choice decides alone; the global flag counts only for UseGlobal. A value that is
// neither Collide nor UseGlobal gives hitTriggers = false whatever the flag says.
QueryFilter MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    return filter;
}

// Looked up anew on each call, so no world pointer is kept past its scene. Returns null when there
// is no current scene, which callers must test.
PhysicsWorld* CurrentWorld() {
    Scene* scene = Scene::Current();
    return scene ? &scene->GetSystem<PhysicsWorld>() : nullptr;
}

// Sets the origin alone and relies on CastShape being a ray by default.
CastShape Ray(const Vector3& origin) {
    CastShape shape;
    shape.origin = origin;
    return shape;
}

CastShape Sphere(const Vector3& origin, float radius) {
    CastShape shape;
    shape.kind = CastShape::Kind::Sphere;
    shape.origin = origin;
    shape.radius = radius;
    return shape;
}

CastShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation) {
    CastShape shape;
    shape.kind = CastShape::Kind::Box;
    shape.origin = center;
    shape.halfExtents = halfExtents;
    shape.orientation = orientation;
    return shape;
}

// A cast as debug lines: its path to the first hit or to its end (at most 100 units), and its shape where it
// starts and where it stops.
void DrawCast(const CastShape& shape, const Vector3& direction, float maxDistance, const RaycastHit* firstHit) {
    DebugLineSink* sink = DebugLines::For(DebugLayer::Sweeps);
    const float length = glm::length(direction);
    // Written as a negated test so that a NaN length is rejected too. A zero length must not reach
    // the division below.
    if (!sink || !(length > 0.0f)) return;
    // maxDistance is infinite by default, so a miss needs a finite end to draw: min(infinity, 100)
    // gives 100 units. Only misses are shortened; a hit at 250 units is drawn in full.
    constexpr float drawnReach = 100.0f;
    const Color color = firstHit ? Color(1.0f, 0.25f, 0.2f) : Color(0.2f, 0.9f, 1.0f);
    // Dividing by the length makes the distance count in world units: direction (0, 0, 2) with a
    // hit at 5 ends 5 units away, not 10.
    const Vector3 end =
        shape.origin + direction / length * (firstHit ? firstHit->distance : std::min(maxDistance, drawnReach));
    sink->DrawLine(DebugLayer::Sweeps, shape.origin, end, color);
    switch (shape.kind) {
        case CastShape::Kind::Ray:
            // A ray has no volume to show where it stops, so a short stub along the surface normal
            // marks the hit.
            if (firstHit)
                sink->DrawLine(DebugLayer::Sweeps, firstHit->point, firstHit->point + firstHit->normal * 0.25f, color);
            break;
        case CastShape::Kind::Sphere:
            for (const Vector3& at : {shape.origin, end}) {
                DebugLines::DrawSphere(*sink, DebugLayer::Sweeps, at, shape.orientation, shape.radius, color);
            }
            break;
        case CastShape::Kind::Box:
            for (const Vector3& at : {shape.origin, end}) {
                DebugLines::DrawBox(*sink, DebugLayer::Sweeps, at, shape.orientation, shape.halfExtents, color);
            }
            break;
    }
}

// Passes the world a single hit to fill and no list, which asks for the nearest hit only. CastAll
// does the reverse.
bool CastFirst(const CastShape& shape, const Vector3& direction, RaycastHit& hit, float maxDistance,
               std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* world = CurrentWorld();
    if (!world) {
        // Wipes what the caller's hit held from an earlier query, so an old collider is not taken
        // for a result.
        hit = RaycastHit{};
        return false;
    }
    const bool found = world->Cast(shape, direction, maxDistance, MakeFilter(layerMask, triggers), &hit, nullptr);
    DrawCast(shape, direction, maxDistance, found ? &hit : nullptr);
    return found;
}

int CastAll(const CastShape& shape, const Vector3& direction, std::vector<RaycastHit>& results, float maxDistance,
            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // Cleared before the world is looked up, so without a scene the caller gets an empty list and
    // a count of 0, not old hits.
    results.clear();
    if (PhysicsWorld* world = CurrentWorld()) {
        world->Cast(shape, direction, maxDistance, MakeFilter(layerMask, triggers), nullptr, &results);
        // The list is ordered by distance, so its front is the nearest hit. The drawn line stops
        // there even when farther colliders were hit as well.
        DrawCast(shape, direction, maxDistance, results.empty() ? nullptr : &results.front());
    }
    return static_cast<int>(results.size());
}

}  // namespace

// hits

Transform* RaycastHit::transform() const {
    // The collider is fetched on each call and may come back null, so callers must test the
    // result.
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

// Null has two meanings here: there is no collider, or the collider has no attached body.
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

// queries

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CastFirst(Ray(origin), direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastAll(Ray(origin), direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CastAll(Ray(origin), direction, results, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CastFirst(Sphere(origin, radius), direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, std::uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastAll(Sphere(origin, radius), direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) {
    return CastAll(Sphere(origin, radius), direction, results, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return CastFirst(Box(center, halfExtents, orientation), direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    CastAll(Box(center, halfExtents, orientation), direction, hits, maxDistance, layerMask, triggers);
    return hits;
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::vector<RaycastHit>& results, const Quaternion& orientation, float maxDistance,
                             std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return CastAll(Box(center, halfExtents, orientation), direction, results, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    // Goes through the list-filling version so that both give the same colliders. The count is
    // dropped because found.size() already holds it.
    OverlapSphereNonAlloc(position, radius, found, layerMask, triggers);
    return found;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    results.clear();
    if (PhysicsWorld* world = CurrentWorld()) {
        world->OverlapSphere(position, radius, MakeFilter(layerMask, triggers), &results);
    }
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* world = CurrentWorld();
    // The null list asks for a yes or no only, so nothing is collected.
    return world && world->OverlapSphere(position, radius, MakeFilter(layerMask, triggers), nullptr);
}

// collision matrix

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError("IgnoreLayerCollision: layer " + std::to_string(layer1) + " or " + std::to_string(layer2) +
                        " is not between 0 and 31");
        return;
    }
    // With layer1 == layer2 both references name the same entry; the same bit is then changed
    // twice, with the same result as once.
    auto& a = collisionMasks[static_cast<std::size_t>(layer1)];
    auto& b = collisionMasks[static_cast<std::size_t>(layer2)];
    // Both entries must change together, because readers look at only one of them. Ignoring 3 and
    // 5 clears bit 5 in entry 3 and bit 3 in entry 5.
    if (ignore) {
        a &= ~Layers::Bit(layer2);
        b &= ~Layers::Bit(layer1);
    } else {
        a |= Layers::Bit(layer2);
        b |= Layers::Bit(layer1);
    }
}

// The table is symmetric, so one entry answers for the pair. An invalid layer counts as not
// ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return (collisionMasks[static_cast<std::size_t>(layer1)] & Layers::Bit(layer2)) == 0;
}

// An invalid layer gets an empty mask, so it collides with nothing.
std::uint32_t Physics::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? collisionMasks[static_cast<std::size_t>(layer)] : 0u;
}

void Physics::ResetLayerCollisions() { collisionMasks.fill(Layers::all); }

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld()) world->SyncTransforms();
}

bool Physics::QueriesHitTriggers() { return queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

}  // namespace engine
