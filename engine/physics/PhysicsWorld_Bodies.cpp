// Moving bodies: kinematic moves, and the resolution of every other body's move against the scenery.

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using detail::ColliderProxy;

namespace {

constexpr btScalar PenetrationSlop = 1e-4f;  // overlaps shallower than this are contact, not penetration
constexpr int SlideIterations = 4;
constexpr int PushOutPasses = 4;

btTransform Offset(const btCollisionObject& object, const Vector3& offset) {
    btTransform moved = object.getWorldTransform();
    moved.setOrigin(moved.getOrigin() + detail::ToBt(offset));
    return moved;
}

// The nearest time of impact of one shape moving against fixed objects.
struct NearestImpact final : btCollisionWorld::ConvexResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool /*normalInWorldSpace*/) override {
        m_closestHitFraction = result.m_hitFraction;
        normal = result.m_hitNormalLocal.normalized();
        return result.m_hitFraction;
    }
};

Vector3 FreeAxes(const Vector3& push, int constraints) {
    Vector3 free = push;
    if (constraints & RigidbodyConstraints::FreezePositionX) free.x = 0.0f;
    if (constraints & RigidbodyConstraints::FreezePositionY) free.y = 0.0f;
    if (constraints & RigidbodyConstraints::FreezePositionZ) free.z = 0.0f;
    return free;
}

}  // namespace

bool PhysicsWorld::Impl::IsObstacleFor(const ColliderProxy& solid, const ColliderProxy& other) const {
    if (&other == &solid || !other.collider || other.isTrigger) return false;
    if (other.body && (other.body == solid.body || !other.body->isKinematic)) return false;
    return detail::LayersCollide(detail::LiveLayer(solid), detail::LiveLayer(other));
}

void PhysicsWorld::Impl::FindPenetrations(const BodyRecord& record, const Vector3& offset) {
    penetrations.clear();
    for (ColliderProxy* solid : record.solids) {
        const btTransform at = Offset(solid->object, offset);
        btVector3 min, max;
        solid->shape->getAabb(at, min, max);
        CollectCandidates(min, max);
        for (ColliderProxy* other : candidates) {
            if (!IsObstacleFor(*solid, *other)) continue;
            const detail::Separation separation =
                detail::ClosestPoints(*solid->shape, at, *other->shape, other->object.getWorldTransform());
            if (separation.valid && separation.distance < -PenetrationSlop) {
                penetrations.push_back({solid, other, -separation.distance, separation.normalOnB});
            }
        }
    }
}

Vector3 PhysicsWorld::Impl::ResolveMove(BodyRecord& record, const Vector3& start, const Vector3& target,
                                        const Vector3& current) {
    // The body's colliders are synced at `current`; every test places them by an offset from there.
    FindPenetrations(record, target - current);
    if (penetrations.empty()) return target;
    Vector3 position = target;
    const Vector3 motion = target - start;
    const float length = glm::length(motion);
    if (length > 1e-6f && length <= Rigidbody::TeleportDistance) {
        // Obstacles entered during this step: back along the path to where it met them, then slide along.
        obstacles.clear();
        for (const Penetration& p : penetrations) {
            if (std::find(obstacles.begin(), obstacles.end(), p.obstacle) == obstacles.end()) {
                obstacles.push_back(p.obstacle);
            }
        }
        position = start;
        Vector3 remaining = motion;
        for (int iteration = 0; iteration < SlideIterations && glm::length(remaining) > 1e-6f; ++iteration) {
            btScalar nearest = 1.0f;
            btVector3 normal(0, 0, 0);
            for (ColliderProxy* solid : record.solids) {
                const btTransform from = Offset(solid->object, position - current);
                const btTransform to = Offset(solid->object, position + remaining - current);
                for (ColliderProxy* obstacle : obstacles) {
                    if (!IsObstacleFor(*solid, *obstacle)) continue;
                    NearestImpact impact;
                    impact.m_closestHitFraction = nearest;
                    btCollisionWorld::objectQuerySingle(solid->shape.get(), from, to, &obstacle->object,
                                                        obstacle->shape.get(), obstacle->object.getWorldTransform(),
                                                        impact, 0.0f);
                    if (impact.m_closestHitFraction < nearest) {
                        nearest = impact.m_closestHitFraction;
                        normal = impact.normal;
                    }
                }
            }
            if (nearest >= 1.0f) {
                position += remaining;
                break;
            }
            position += remaining * nearest;
            remaining *= 1.0f - nearest;
            const Vector3 n = detail::FromBt(normal);
            const float into = glm::dot(remaining, n);
            if (into < 0.0f) remaining -= n * into;
        }
    }
    // Whatever is still overlapped: out by the shortest way, deepest first, never along a frozen axis.
    for (int pass = 0; pass < PushOutPasses; ++pass) {
        FindPenetrations(record, position - current);
        Vector3 push(0.0f);
        float deepest = 0.0f;
        for (const Penetration& p : penetrations) {
            const Vector3 free = FreeAxes(detail::FromBt(p.normal) * p.depth, record.body->constraints);
            if (p.depth > deepest && glm::dot(free, free) > 1e-12f) {
                deepest = p.depth;
                push = free;
            }
        }
        if (deepest <= 0.0f) break;
        position += push;
    }
    return position;
}

void PhysicsWorld::Impl::StepBodies() {
    for (BodyRecord& record : bodies) {
        Rigidbody& body = *record.body;
        Transform& transform = body.transform();
        if (body.hasPendingRotation_) {
            body.hasPendingRotation_ = false;
            transform.SetRotation(body.pendingRotation_);
            for (ColliderProxy* solid : record.solids) Sync(layers[static_cast<std::size_t>(solid->layer)][solid->layerIndex]);
        }
        const Vector3 current = transform.position();
        Vector3 target = current;
        if (body.hasPendingPosition_) {
            body.hasPendingPosition_ = false;
            target = body.pendingPosition_;
        }
        const Vector3 resolved = body.isKinematic ? target : ResolveMove(record, body.resolvedPosition_, target, current);
        if (resolved != current) transform.SetPosition(resolved);
        body.resolvedPosition_ = transform.position();
    }
}

}  // namespace engine
