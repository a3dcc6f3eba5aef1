/*
 * Moves a shot along a path fixed at launch and drops at most one web from it. Init stores the
 * target point and the flight vector once, so a hero who walks away afterwards does not bend the
 * flight. Update sweeps for hits first, then moves, tests for arrival and records lastPosition,
 * which the wall callback later searches from.
 */
#include "combat/WebBullet.h"

#include "combat/EntityBase.h"
#include "combat/Web.h"
#include "core/MonoUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

#include <cmath>

// With speed 0.5 and a hero 8 units away this gives 4 units per second, so the hero's spot is
// reached after 2 seconds.
float WebBullet::Speed() const { return speed * glm::length(dir); }

void WebBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    leftWeb = false;
    const EntityBase* found = FindHero();
    hero = found ? &found->transform() : nullptr;
    // without a hero it falls where it is
    targetPos = found ? found->transform().position() : transform().position();
    dir = targetPos - source.transform().position();
    // Levels the flight and leaves height out of the length; targetPos keeps its own y for the
    // web.
    dir.y = 0;
}

void WebBullet::Update() {
    Rotate(rotateDirection);
    const float length = glm::length(dir);
    if (length > 0) {
        CheckCollision(layerMask, dir / length);
        // The sweep can end the flight through a collision callback; a recycled shot must neither
        // move on nor lay a web.
        if (IsRecycled()) return;
    }
    engine::Transform& own = transform();
    own.SetPosition(own.position() + dir * engine::Time::deltaTime() * speed);
    const engine::Vector3 at = own.position();
    if (!leftWeb && std::hypot(at.x - targetPos.x, at.z - targetPos.z) <= arriveDistance) LeaveWeb(targetPos);
    lastPosition = at;
    // fired from where the hero stood: it has nowhere to fly on to
    if (length <= 0) Recycle();
}

void WebBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) {
    engine::NavMeshHit hit;
    // A wall behind the hero's spot adds no second web, and with no walkable point within reach
    // the shot ends without one.
    if (!leftWeb && engine::NavMesh::SamplePosition(lastPosition, hit, obstacleWebReach, engine::NavMesh::allAreas)) {
        LeaveWeb(hit.position);
    }
    Recycle();
}

void WebBullet::OnEntityCollision(EntityBase& entity) {
    entity.currentMoveSpeed = 0;
    // The timer holds a LifeRef, so an entity gone before the root ends is skipped.
    const engine::LifeRef<EntityBase> rooted(&entity);
    MonoUtil::Schedule(entity, rootSeconds, [rooted] {
        if (EntityBase* e = rooted.Get()) e->currentMoveSpeed = e->MoveSpeed();
    });
    EnemyBullet::OnEntityCollision(entity);
}

void WebBullet::LeaveWeb(engine::Vector3 at) {
    const engine::GameObject* original = web.Get();
    if (!original) return;
    // Set only once a template is found, as this is what blocks a second web.
    leftWeb = true;
    Web::Lay(*original, at);
}
