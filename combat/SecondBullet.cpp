/*
 * Flies straight until it hits an entity other than its origin, or an obstacle, and recycles
 * itself on either.
 */
#include "combat/SecondBullet.h"

#include "combat/EntityBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cstdint>

void SecondBullet::Init(EntityBase& shooter, EntityBase& origin, int modifier, bool crit) {
    // This overload resets victim to null, so the origin is stored only after it returns.
    Init(shooter, modifier, crit, false);
    victim = &origin;
}

void SecondBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    BulletBase::Init(source, modifier, crit, installAbility);
    attacker = &source;
    victim = nullptr;
}

void SecondBullet::Update() {
    ShootForward();
    if (!gameObject().activeSelf()) return;
    CheckCollision(layerMask, transform().forward());
    lastPosition = transform().position();
}

void SecondBullet::OnEntityCollision(EntityBase& entity) {
    if (victim.Get() == &entity) return;
    // Widened so the product cannot overflow int: damage 200 with modifier -30 gives 200 - 6000 /
    // 100 = 140.
    const std::int64_t amount =
        static_cast<std::int64_t>(damage) + static_cast<std::int64_t>(damage) * damageModifier / 100;
    DealDamage(entity, static_cast<int>(amount));
    Recycle();
}

void SecondBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) { Recycle(); }
