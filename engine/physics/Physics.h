#pragma once
// Physics queries on the current scene's world, and the layer collision matrix.
//
// Every query takes a layer mask (colliders on other layers are not seen) and whether triggers are seen. Queries
// see every collider as it is now, also one moved earlier in the same step; an object that changed its layer is
// found on the new layer from the next fixed step (or after SyncTransforms). Results are deterministic: equal
// inputs give equal hits, and hit lists are ordered by distance, then by collider creation order.
// Directions need not be normalised; a zero direction finds nothing. An infinite maxDistance is capped at
// maxQueryDistance.
//
// The collision matrix governs contacts, triggers and body push-out between layers; queries ignore it.
//
// Debug lines (DebugLines): colliders and triggers are outlined each frame, and every ray and sweep is drawn as it
// is cast, to its first hit (red) or its end (cyan), while the sink draws those layers.

#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float maxQueryDistance = 10000.0f;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    // Every layer but 2 ("Ignore Raycast").
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);

    // Rays: the first hit / every hit. A ray that starts inside a collider does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Swept spheres. A sweep that starts overlapping a collider reports it at distance 0 (see RaycastHit).
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit> SphereCastAll(
        const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Infinity,
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Swept boxes turned by `orientation`; `halfExtents` along the box's own axes.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static std::vector<RaycastHit> BoxCastAll(
        const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
        const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = Infinity,
        std::uint32_t layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The same "all hits" queries filling a caller's list (cleared first; its capacity is reused, so a hot path
    // allocates nothing). Return the number of hits.
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                               float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::vector<RaycastHit>& results, float maxDistance = Infinity,
                                  std::uint32_t layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                               std::vector<RaycastHit>& results, const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                               float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside a sphere, in creation order. The pointers are valid until objects are destroyed.
    [[nodiscard]] static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, std::uint32_t layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    [[nodiscard]] static bool CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask = AllLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Layer collision matrix (symmetric; every pair collides at start-up). Switchable at run time: a pair that
    // becomes ignored while touching ends its contact (exit events) at the next fixed step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers a layer collides with.
    [[nodiscard]] static std::uint32_t GetLayerCollisionMask(int layer);
    // Every pair collides again (tests, start-up).
    static void ResetLayerCollisions();

    // Brings every collider of the current scene up to date now, layer changes included (queries do the rest
    // of this by themselves).
    static void SyncTransforms();

    // Whether queries with QueryTriggerInteraction::UseGlobal see triggers (true at start-up).
    [[nodiscard]] static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
