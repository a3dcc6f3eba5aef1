// Moving bodies: kinematic moves, and the resolution of every other body's move against the scenery.

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using detail::ColliderProxy;

namespace {

constexpr float penetrationSlop = 1e-4f;  // overlaps shallower than this are contact, not penetration
constexpr int slideIterations = 4;
constexpr int pushOutPasses = 4;

constexpr float skin = 0.001f;  // a swept body stops this far short of what it meets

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

void PhysicsWorld::Impl::GatherObstacles(const BodyRecord& record, const Vector3& from, const Vector3& to) {
    nearby.clear();
    for (ColliderProxy* solid : record.solids) {
        // Its box at both ends of the move, grown by its own size: no push-out moves it further than that.
        btVector3 min = solid->broadphaseMin + detail::ToBt(from);
        btVector3 max = solid->broadphaseMax + detail::ToBt(from);
        min.setMin(solid->broadphaseMin + detail::ToBt(to));
        max.setMax(solid->broadphaseMax + detail::ToBt(to));
        const btVector3 size = solid->broadphaseMax - solid->broadphaseMin;
        const btScalar reach = std::max({size.x(), size.y(), size.z()}) * 0.5f;
        min -= btVector3(reach, reach, reach);
        max += btVector3(reach, reach, reach);
        CollectCandidates(Physics::GetLayerCollisionMask(detail::LiveLayer(*solid)) & obstacleLayers, min, max);
        for (ColliderProxy* other : candidates) {
            if (IsObstacleFor(*solid, *other)) nearby.push_back({solid, other});
        }
    }
}

void PhysicsWorld::Impl::FindPenetrations(const Vector3& offset) {
    penetrations.clear();
    for (const auto& [solid, obstacle] : nearby) {
        const detail::Proximity proximity = detail::Measure(solid->convex.Moved(offset), obstacle->convex);
        if (proximity.distance < -penetrationSlop) {
            penetrations.push_back({solid, obstacle, -proximity.distance, proximity.normal});
        }
    }
}

Vector3 PhysicsWorld::Impl::ResolveMove(BodyRecord& record, const Vector3& start, const Vector3& target,
                                        const Vector3& current) {
    // The body's colliders are synced at `current`; every test places them by an offset from there.
    const Vector3 motion = target - start;
    const float length = glm::length(motion);
    const bool swept = length > 1e-6f && length <= Rigidbody::teleportDistance;
    GatherObstacles(record, (swept ? start : target) - current, target - current);
    if (nearby.empty()) return target;
    FindPenetrations(target - current);
    if (penetrations.empty()) return target;
    Vector3 position = target;
    if (swept) {
        // Obstacles entered during this step: back along the path to where it met them, then slide along. A
        // kinematic body it already overlapped at the start holds it no more than scenery it only touches: a body
        // that monsters crowded onto walks out from under them (the push-out below still leaves it in front of a
        // wall).
        obstacles.clear();
        for (const Penetration& p : penetrations) {
            if (std::find(obstacles.begin(), obstacles.end(), p.obstacle) == obstacles.end()) {
                obstacles.push_back(p.obstacle);
            }
        }
        FindPenetrations(start - current);
        for (const Penetration& p : penetrations) {
            if (p.obstacle->body)
                obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), p.obstacle), obstacles.end());
        }
        position = start;
        Vector3 remaining = motion;
        for (int iteration = 0; iteration < slideIterations && glm::length(remaining) > 1e-6f; ++iteration) {
            float nearest = 1.0f;
            Vector3 normal(0.0f);
            for (ColliderProxy* solid : record.solids) {
                const detail::Convex from = solid->convex.Moved(position - current);
                for (ColliderProxy* obstacle : obstacles) {
                    if (!IsObstacleFor(*solid, *obstacle)) continue;
                    float fraction = 1.0f;
                    detail::Proximity at;
                    if (detail::Sweep(from, remaining, obstacle->convex, skin, fraction, at) && fraction < nearest) {
                        nearest = fraction;
                        normal = at.normal;
                    }
                }
            }
            if (nearest >= 1.0f) {
                position += remaining;
                break;
            }
            position += remaining * nearest;
            remaining *= 1.0f - nearest;
            // the slide keeps off frozen axes: a walker meeting a low rounded body is stopped, never lifted onto it
            const float into = glm::dot(remaining, normal);
            if (into < 0.0f) remaining = FreeAxes(remaining - normal * into, record.body->constraints);
        }
    }
    // Whatever is still overlapped: out by the shortest way, deepest first, never along a frozen axis and never
    // into or through another obstacle (a body squeezed against a wall stays in front of it).
    for (int pass = 0; pass < pushOutPasses; ++pass) {
        FindPenetrations(position - current);
        Vector3 push(0.0f);
        float deepest = 0.0f;
        for (const Penetration& p : penetrations) {
            const Vector3 free = FreeAxes(p.normal * p.depth, record.body->constraints);
            if (p.depth > deepest && glm::dot(free, free) > 1e-12f) {
                deepest = p.depth;
                push = free;
            }
        }
        if (deepest <= 0.0f) break;
        const float reach = PushReach(position - current, push);
        if (reach <= 0.0f) break;
        position += push * reach;
    }
    return position;
}

float PhysicsWorld::Impl::PushReach(const Vector3& offset, const Vector3& push) {
    float nearest = 1.0f;
    for (const auto& pair : nearby) {
        detail::ColliderProxy* const solid = pair.first;
        detail::ColliderProxy* const obstacle = pair.second;
        // out of one kinematic body into another it overlaps already: the next pass deals with that one
        const bool inside = std::any_of(penetrations.begin(), penetrations.end(), [&](const Penetration& p) {
            return p.obstacle == obstacle && p.solid == solid;
        });
        if (inside && obstacle->body) continue;
        float fraction = 1.0f;
        detail::Proximity at;
        if (detail::Sweep(solid->convex.Moved(offset), push, obstacle->convex, skin, fraction, at)) {
            nearest = std::min(nearest, fraction);
        }
    }
    return nearest;
}

void PhysicsWorld::Impl::StepBodies() {
    for (BodyRecord& record : bodies) {
        Rigidbody& body = *record.body;
        Transform& transform = body.transform();
        if (body.hasPendingRotation_) {
            body.hasPendingRotation_ = false;
            transform.SetRotation(body.pendingRotation_);
            for (ColliderProxy* solid : record.solids)
                Sync(layers[static_cast<std::size_t>(solid->layer)][solid->layerIndex]);
        }
        const Vector3 current = transform.position();
        Vector3 target = current;
        if (body.hasPendingPosition_) {
            body.hasPendingPosition_ = false;
            target = body.pendingPosition_;
        }
        const Vector3 resolved =
            body.isKinematic ? target : ResolveMove(record, body.resolvedPosition_, target, current);
        if (resolved != current) transform.SetPosition(resolved);
        body.resolvedPosition_ = transform.position();
    }
}

}  // namespace engine
