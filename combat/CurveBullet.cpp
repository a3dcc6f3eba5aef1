/*
 * Flies a shot by interpolating from its start to a fixed landing point, with the height curve
 * added on top. Init fixes direction, distance and start once, so later movement of the hero does
 * not change the flight. Update turns elapsed time into progress, moves the shot, then checks for
 * a hit. Only a shot that survives the check and has reached the end may explode and is recycled
 * there.
 */
#include "combat/CurveBullet.h"

#include "combat/EntityBase.h"
#include "core/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <vector>

void CurveBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    elapsed = 0;
    direction = transform().forward();
    // Flattened before normalising, so that direction * distance covers the full distance along
    // the floor.
    direction.y = 0;
    direction = engine::math::Normalized(direction);

    // the aim point decides only the distance; without a hero it comes down where it is
    const engine::Vector3 from = source.transform().position();
    engine::Vector3 aim = transform().position();
    if (const EntityBase* hero = FindHero()) {
        aim = hero->transform().position();
        if (randomType == RandomType::AroundTarget) aim = source.GetRandomPoint(aim, aroundTargetMax, aroundTargetMin);
    }
    distance = engine::math::Distance(from, aim);
    // A measured distance of 8 becomes a value between 4 and 12, so the shot may fall short or
    // overshoot.
    if (randomType == RandomType::RandomDistance) distance = engine::Random::Range(0.5f * distance, 1.5f * distance);
    startPos = ShooterFirePoint();
}

engine::Vector3 CurveBullet::LandingPoint() const {
    engine::Vector3 end = startPos + direction * distance;
    end.y = 0;
    return end;
}

void CurveBullet::Update() {
    Rotate(rotateDirection);
    const engine::Vector3 end = LandingPoint();
    const float ground = engine::math::Distance(startPos, end);
    elapsed += engine::Time::deltaTime();
    // With a length of 6 and a speed of 3 the flight takes 2 s, so 0.5 s gives t = 0.25. The
    // guards prevent a division by zero and count such a flight as arrived.
    const float t = speed > 0 && ground > 0 ? engine::math::Clamp01(elapsed / (ground / speed)) : 1.0f;
    transform().SetPosition(engine::math::Lerp(startPos, end, t) + engine::math::Up * flyCurve.Evaluate(t));
    CheckCollision(layerMask, transform().forward());
    // A hit during the check may already have recycled the shot; going on could explode it and
    // recycle it a second time.
    if (IsRecycled()) return;
    lastPosition = transform().position();
    if (t < 1) return;
    if (explodeOnHit) Explode();
    Recycle();
}

void CurveBullet::Explode() {
    const engine::Vector3 at = transform().position();
    if (const engine::GameObject* effect = explosion.Get())
        ObjectPool::Spawn(*effect, at, engine::math::Identity(), std::string("Particles"));
    // each live hero once, however many colliders it has in reach
    std::vector<EntityBase*> struck;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(at, explodeRadius)) {
        engine::GameObject& object = collider->gameObject();
        if (!object.CompareTag("Player")) continue;
        EntityBase* entity = object.GetComponentInParent<EntityBase>(true);
        if (!entity || entity->IsDead() || std::find(struck.begin(), struck.end(), entity) != struck.end()) continue;
        struck.push_back(entity);
        DealDamage(*entity, damage);
    }
}
