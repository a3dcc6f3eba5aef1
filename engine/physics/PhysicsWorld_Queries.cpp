// Ray, sphere and box casts and sphere overlaps of the physics world.

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld_local.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::ColliderProxy;

namespace {

bool Accepts(const ColliderProxy& proxy, const QueryFilter& filter) {
    if (!proxy.collider) return false;
    if (proxy.isTrigger && !filter.hitTriggers) return false;
    return (filter.layerMask & Layers::Bit(detail::LiveLayer(proxy))) != 0;
}

bool HitLess(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.Get()->GetInstanceID() < b.collider.Get()->GetInstanceID();
}

// Where the hits go: the nearest one, or all of them.
struct HitSink {
    RaycastHit* first = nullptr;
    std::vector<RaycastHit>* all = nullptr;
    bool found = false;

    void Add(ColliderProxy& proxy, const Vector3& point, const Vector3& normal, float distance) {
        found = true;
        if (all) {
            all->push_back({Ref<Collider>(proxy.collider), point, normal, distance});
        } else if (first) {
            *first = {Ref<Collider>(proxy.collider), point, normal, distance};
        }
    }
};

// Rays: Bullet's ray test; a collider the ray starts in is not hit.
struct RayQuery final : btCollisionWorld::RayResultCallback {
    RayQuery(const QueryFilter& f, const Vector3& o, const Vector3& d, float length, HitSink& s)
        : filter(f), origin(o), direction(d), maxDistance(length), sink(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy& record = detail::ProxyOf(proxy);
        return Accepts(record, filter) && !record.worldShape.ContainsPoint(origin);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        ColliderProxy& record = detail::ProxyOf(result.m_collisionObject);
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        const float distance = result.m_hitFraction * maxDistance;
        sink.Add(record, origin + direction * distance, glm::normalize(detail::FromBt(normal)), distance);
        if (sink.all) return m_closestHitFraction;  // keep every hit
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        return result.m_hitFraction;
    }

    const QueryFilter& filter;
    Vector3 origin, direction;
    float maxDistance;
    HitSink& sink;
};

// Sweeps: a collider the shape already overlaps at the start is a hit at distance 0 with a zero point; the others
// go through Bullet's continuous convex cast.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
    SweepQuery(const QueryFilter& f, const btConvexShape& shape, const btTransform& from, const Vector3& d,
               float length, HitSink& s)
        : filter(f), castShape(shape), start(from), direction(d), maxDistance(length), sink(s) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderProxy& record = detail::ProxyOf(proxy);
        if (!Accepts(record, filter)) return false;
        const detail::Separation separation =
            detail::ClosestPoints(castShape, start, *record.shape, record.object.getWorldTransform());
        if (!separation.valid || separation.distance > 0.0f) return true;
        auto* self = const_cast<SweepQuery*>(this);
        self->sink.Add(record, Vector3(0.0f), -direction, 0.0f);
        if (!sink.all) self->m_closestHitFraction = 0.0f;  // nothing can come nearer: stop the search
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool /*normalInWorldSpace*/) override {
        ColliderProxy& record = detail::ProxyOf(result.m_hitCollisionObject);
        const float distance = result.m_hitFraction * maxDistance;
        sink.Add(record, detail::FromBt(result.m_hitPointLocal), glm::normalize(detail::FromBt(result.m_hitNormalLocal)),
                 distance);
        if (sink.all) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }

    const QueryFilter& filter;
    const btConvexShape& castShape;
    btTransform start;
    Vector3 direction;
    float maxDistance;
    HitSink& sink;
};

}  // namespace

bool PhysicsWorld::Cast(const CastShape& shape, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                        RaycastHit* first, std::vector<RaycastHit>* all) {
    if (first) *first = RaycastHit{};
    if (all) all->clear();
    const float length = glm::length(direction);
    if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
    const Vector3 dir = direction / length;
    const float distance = std::min(maxDistance, Physics::MaxQueryDistance);
    impl_->SyncLayers(filter.layerMask);

    HitSink sink{first, all};
    const Vector3 end = shape.origin + dir * distance;
    if (shape.kind == CastShape::Kind::Ray) {
        if (distance <= 0.0f) return false;
        RayQuery query(filter, shape.origin, dir, distance, sink);
        impl_->world->rayTest(detail::ToBt(shape.origin), detail::ToBt(end), query);
    } else {
        btSphereShape sphere(std::max(shape.radius, 0.0001f));
        btBoxShape box(detail::ToBt(glm::max(glm::abs(shape.halfExtents), Vector3(0.0001f))));
        detail::InitBoxShape(box);
        const btConvexShape& cast = shape.kind == CastShape::Kind::Sphere ? static_cast<const btConvexShape&>(sphere)
                                                                           : static_cast<const btConvexShape&>(box);
        const Quaternion rotation = shape.kind == CastShape::Kind::Box ? shape.orientation : Quaternion(1, 0, 0, 0);
        const btTransform from = detail::ToBt(shape.origin, rotation);
        const btTransform to = detail::ToBt(end, rotation);
        SweepQuery query(filter, cast, from, dir, distance, sink);
        impl_->world->convexSweepTest(&cast, from, to, query);
    }
    if (all) std::sort(all->begin(), all->end(), HitLess);
    return sink.found;
}

bool PhysicsWorld::OverlapSphere(const Vector3& position, float radius, const QueryFilter& filter,
                                 std::vector<Collider*>* results) {
    if (results) results->clear();
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return false;
    impl_->SyncLayers(filter.layerMask);
    const btSphereShape sphere(std::max(radius, 0.0001f));
    const btTransform at = detail::ToBt(position, Quaternion(1, 0, 0, 0));
    const btVector3 reach(radius, radius, radius);
    impl_->CollectCandidates(detail::ToBt(position) - reach, detail::ToBt(position) + reach);
    auto& candidates = impl_->candidates;
    // Creation order, so the answer never depends on the broadphase's tree.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    bool any = false;
    for (ColliderProxy* proxy : candidates) {
        if (!Accepts(*proxy, filter)) continue;
        const detail::Separation separation =
            detail::ClosestPoints(sphere, at, *proxy->shape, proxy->object.getWorldTransform());
        if (!separation.valid || separation.distance > 0.0f) continue;
        any = true;
        if (!results) break;
        results->push_back(proxy->collider);
    }
    return any;
}

}  // namespace engine
