// Ray, sphere and box casts and sphere overlaps of the physics world: the broadphase finds what lies near the
// path on the layers asked for, the narrow phase measures it.

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld_local.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::ColliderProxy;

namespace {

// Queries bring the colliders on the masked layers up to date, let the broadphase pick candidates
// by box, then measure each one against its exact convex shape. Cast hands a CastQuery to one of
// two broadphase searches, which calls its process for each proxy found; that callback filters,
// tests and records the hits. OverlapSphere goes through the world's shared candidates list
// instead. Ties and result order fall back on collider ids, so answers do not depend on the order
// in which the broadphase visits its proxies.
constexpr float querySkin = 1e-4f;  // sweeps report contact this close to the surface

bool Accepts(const ColliderProxy& proxy, const QueryFilter& filter) {
    if (!proxy.collider) return false;
    if (proxy.isTrigger && !filter.hitTriggers) return false;
    // Tested on the object's current layer, since the list the record was found through may lag
    // behind a layer change.
    return (filter.layerMask & Layers::Bit(detail::LiveLayer(proxy))) != 0;
}

// Nearer first; at equal distance, the older collider.
bool HitLess(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // The same tie-break as the record ids in Add, so the front of a sorted list is the hit that
    // `first` would have got.
    return a.collider.Get()->GetInstanceID() < b.collider.Get()->GetInstanceID();
}

// Everything the broadphase finds along the swept box of the cast, measured one by one.
struct CastQuery final : btBroadphaseRayCallback {
    CastQuery(const detail::Convex& shape, const Vector3& extents, const Vector3& direction, float length, bool isRay,
              const QueryFilter& queryFilter, RaycastHit* firstHit, std::vector<RaycastHit>* allHits)
        : cast(shape),
          dir(direction),
          maxDistance(length),
          ray(isRay),
          filter(queryFilter),
          first(firstHit),
          all(allHits) {
        const Vector3 travel = direction * length;
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge finite inverse instead of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // In world units, because the direction has unit length. It is not shortened after a hit,
        // so farther hits and ties still arrive.
        m_lambda_max = length;
        motion = travel;
        const Vector3 origin = shape.isBox ? shape.center : shape.p0;
        startMin = detail::ToBt(origin - extents);
        startMax = detail::ToBt(origin + extents);
        sweptMin = startMin;
        sweptMax = startMax;
        // The union of the start and end boxes: a sphere of radius 0.5 moving 3 along +x from 0
        // spans -0.5 to 3.5 on x.
        sweptMin.setMin(startMin + detail::ToBt(travel));
        sweptMax.setMax(startMax + detail::ToBt(travel));
    }

    // Returns true on every path: proxies come in no order of distance, so a hit found now may
    // still be beaten by a later one.
    bool process(const btBroadphaseProxy* proxy) override {
        if (!TestAabbAgainstAabb2(sweptMin, sweptMax, proxy->m_aabbMin, proxy->m_aabbMax)) return true;
        ColliderProxy& record = detail::ProxyOf(proxy);
        if (!Accepts(record, filter)) return true;
        // Touching (distance 0) counts as overlapping. The collider is not swept afterwards, so a
        // ray starting inside does not report the far side either.
        if (TestAabbAgainstAabb2(startMin, startMax, proxy->m_aabbMin, proxy->m_aabbMax) &&
            detail::Measure(cast, record.convex).distance <= 0.0f) {
            // A ray does not see what it starts in; a sweep sees it at once, at a zero point.
            if (!ray) Add(record, Vector3(0.0f), -dir, 0.0f);
            return true;
        }
        float fraction = 1.0f;
        detail::Proximity at;
        if (detail::Sweep(cast, motion, record.convex, querySkin, fraction, at)) {
            // The fraction is a share of the whole motion: 0.25 of a 20 unit cast gives distance
            // 5. A ray's point is computed on the ray itself.
            Add(record, ray ? dir * (fraction * maxDistance) + cast.p0 : at.point, at.normal, fraction * maxDistance);
        }
        return true;
    }

    // With `all` set, `first` is left as Cast cleared it. hasFirst is checked before the distance,
    // so the cleared hit's own distance is never compared.
    void Add(ColliderProxy& record, const Vector3& point, const Vector3& normal, float distance) {
        found = true;
        RaycastHit hit{Ref<Collider>(record.collider), point, normal, distance};
        if (all) {
            all->push_back(std::move(hit));
        } else if (first &&
                   (!hasFirst || distance < first->distance || (distance == first->distance && record.id < firstId))) {
            *first = std::move(hit);
            firstId = record.id;
            hasFirst = true;
        }
    }

    // References into the caller's frame: the query must not outlive the shape and filter it was
    // built from.
    const detail::Convex& cast;
    Vector3 dir;
    Vector3 motion{0.0f};
    float maxDistance;
    bool ray;
    const QueryFilter& filter;
    RaycastHit* first;
    std::vector<RaycastHit>* all;
    btVector3 startMin, startMax, sweptMin, sweptMax;
    bool found = false;
    bool hasFirst = false;
    std::uint64_t firstId = 0;
};

}  // namespace

bool PhysicsWorld::Cast(const CastShape& shape, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                        RaycastHit* first, std::vector<RaycastHit>* all) {
    // Cleared before the arguments are checked, so a rejected cast leaves no old hits behind.
    if (first) *first = RaycastHit{};
    if (all) all->clear();
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN. An infinite maxDistance passes and is clamped
    // below.
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    const Vector3 dir = direction / length;
    const float distance = std::min(maxDistance, Physics::maxQueryDistance);
    const bool ray = shape.kind == CastShape::Kind::Ray;
    // A sphere or box with zero distance goes on, and still reports what it overlaps at its start.
    if (ray && distance <= 0.0f) return false;
    // Must come before the search: both the broadphase boxes and the convex shapes date from the
    // last sync.
    impl_->SyncLayers(filter.layerMask);

    detail::Convex cast;
    Vector3 extents(0.0f);
    switch (shape.kind) {
        case CastShape::Kind::Ray:
            cast = detail::Convex::Point(shape.origin);
            break;
        case CastShape::Kind::Sphere:
            cast = detail::Convex::Sphere(shape.origin, std::max(shape.radius, 0.0f));
            extents = Vector3(cast.radius);
            break;
        case CastShape::Kind::Box:
            cast = detail::Convex::Box(shape.origin, shape.orientation, glm::abs(shape.halfExtents));
            // Half size of the world-aligned box around the rotated one: halves (2, 1, 1) turned
            // 90 degrees about y give (1, 1, 2).
            for (int i = 0; i < 3; ++i) extents += glm::abs(cast.axes[i]) * cast.half[i];
            break;
    }
    CastQuery query(cast, extents, dir, distance, ray, filter, first, all);
    // The limit grows with the shape: 1 unit for a ray, 2 for a sphere of radius 0.5.
    if (distance <= 1.0f + 2.0f * std::max({extents.x, extents.y, extents.z})) {
        // A short sweep (a projectile's step): the box around the whole sweep is the cheaper search.
        impl_->broadphase->Search(filter.layerMask, query.sweptMin, query.sweptMax, query);
    } else {
        impl_->broadphase->RaySearch(filter.layerMask, detail::ToBt(shape.origin),
                                     detail::ToBt(shape.origin + dir * distance), query, detail::ToBt(-extents),
                                     detail::ToBt(extents));
    }
    if (all) std::sort(all->begin(), all->end(), HitLess);
    return query.found;
}

bool PhysicsWorld::OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                 std::vector<Collider*>* results) {
    if (results) results->clear();
    // Zero is allowed and tests a single point; negative, NaN and infinite radii find nothing.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return false;
    impl_->SyncLayers(filter.layerMask);
    const detail::Convex sphere = detail::Convex::Sphere(position, radius);
    const btVector3 reach(radius, radius, radius);
    impl_->CollectCandidates(filter.layerMask, detail::ToBt(position) - reach, detail::ToBt(position) + reach);
    // The world's scratch list, also used by the body and contact steps: its contents last only
    // until the next CollectCandidates.
    auto& candidates = impl_->candidates;
    // Creation order, so the answer never depends on the broadphase's tree.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    bool any = false;
    for (ColliderProxy* proxy : candidates) {
        // The candidates only matched by box, so the corners of the sphere's box are ruled out
        // here; exact touching counts as overlap.
        if (!Accepts(*proxy, filter) || detail::Measure(sphere, proxy->convex).distance > 0.0f) continue;
        any = true;
        if (!results) break;
        results->push_back(proxy->collider);
    }
    return any;
}

}  // namespace engine
