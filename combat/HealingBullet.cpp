/*
 * Lets the base class handle the hit before the shooter, if it still exists, is healed.
 */
#include "combat/HealingBullet.h"

#include "combat/EntityBase.h"

void HealingBullet::OnEntityCollision(EntityBase& entity) {
    EnemyBullet::OnEntityCollision(entity);
    if (EntityBase* source = sourceDamage.Get()) source->Heal(static_cast<float>(damage / 4));
}

void HealingBullet::Update() {
    ShootForward();
    SweepAndSpin();
}
