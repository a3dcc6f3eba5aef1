/*
 * Keeps the rebound count that BounceOrRecycle works with, cleared in Init so that a reused
 * projectile starts with none.
 */
#include "combat/StraightBullet.h"

void StraightBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    count = 0;
}

void StraightBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) { BounceOrRecycle(count); }

void StraightBullet::Update() {
    ShootForward();
    SweepAndSpin();
}
