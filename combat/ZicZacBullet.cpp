/*
 * Moves a centre straight ahead and places the projectile beside it, computing the swing afresh
 * from the clock each frame so that it never adds up into the path.
 */
#include "combat/ZicZacBullet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

void ZicZacBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    EnemyBullet::Init(source, modifier, crit, installAbility);
    count = 0;
    pos = ShooterFirePoint();
    pos.y = transform().position().y;
    axis = transform().right();
}

engine::Vector3 ZicZacBullet::Offset() const { return axis * (std::sin(engine::Time::time() * frequency) * magnitude); }

void ZicZacBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) {
    if (!BounceOrRecycle(count)) return;
    // the swing goes on about the new heading, from where it turned
    axis = transform().right();
    // Taking the offset along the new axis off the present position makes centre plus offset equal
    // that position, so the turn causes no sideways jump.
    pos = transform().position() - Offset();
}

void ZicZacBullet::Update() {
    pos += transform().forward() * (engine::Time::deltaTime() * speed);
    transform().SetPosition(pos + Offset());
    SweepAndSpin();
}
