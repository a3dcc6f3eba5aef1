/*
 * Gives monster projectiles their shared reactions: deal damage, bounce or return to the pool. A
 * subclass moves itself first, then calls SweepAndSpin and stops for that frame if it returns
 * false.
 */
#include "combat/EnemyBullet.h"

#include "combat/EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void EnemyBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) { Recycle(); }

void EnemyBullet::OnEntityCollision(EntityBase& entity) {
    DealDamage(entity, damage);
    Recycle();
}

bool EnemyBullet::IsRecycled() const { return !gameObject().activeInHierarchy(); }

EntityBase* EnemyBullet::FindHero() const {
    engine::GameObject* hero = gameObject().scene().FindWithTag("Player");
    return hero ? hero->GetComponent<EntityBase>() : nullptr;
}

engine::Vector3 EnemyBullet::ShooterFirePoint() const {
    const EntityBase* source = sourceDamage.Get();
    if (!source) return transform().position();
    if (const engine::GameObject* firePoint = source->bulletPosition.Get()) return firePoint->transform().position();
    return source->transform().position();
}

bool EnemyBullet::SweepAndSpin() {
    CheckCollision(layerMask, transform().forward());
    // A hit in the sweep may have recycled the bullet, and a pooled bullet must not be spun or
    // moved on.
    if (IsRecycled()) return false;
    Rotate(rotateDirection);
    lastPosition = transform().position();
    return true;
}

bool EnemyBullet::BounceOrRecycle(int& count) {
    // With a bounceTime of 2, counts 0, 1 and 2 still turn; 3 recycles and resets the count for
    // the next flight.
    if (bounceWall() == 1 && count <= bounceTime()) return BounceWall([&count] { ++count; });
    if (bounceWall() == 1) count = 0;
    Recycle();
    return false;
}
