#include "combat/PlayerBullet.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace {

bool IsBossKind(const EntityBase& e) { return e.unitType == UnitType::MiniBoss || e.unitType == UnitType::Boss; }

}  // namespace

void PlayerBullet::Init(EntityBase& source, int modifier, bool crit, bool installAbility) {
    BulletBase::Init(source, modifier, crit, installAbility);
    ResetFlight();
}

void PlayerBullet::OnDisable() { ResetFlight(); }

void PlayerBullet::ResetFlight() {
    listDamaged.clear();
    listRicochet.clear();
    bounceCount = 0;
    ricochetCount = 0;
    bounceReduce = 0;
    damageReduce = 0;
    isReturning = false;
    canReturn = true;
}

bool PlayerBullet::HasDamaged(const EntityBase& entity) const {
    return std::any_of(listDamaged.begin(), listDamaged.end(),
                       [&](const engine::LifeRef<EntityBase>& hit) { return hit.Get() == &entity; });
}

void PlayerBullet::Update() {
    ShootForward();
    Rotate(rotateDirection);
    if (!gameObject().activeSelf()) return;
    CheckCollision(shooter.targetLayerMask | shooter.obstacleMask, transform().forward());
    if (!gameObject().activeSelf()) return;
    if (isReturning) ReturnToSource(returnDistance);
    lastPosition = transform().position();
}

void PlayerBullet::OnObstacleCollision(engine::Vector3 /*obstacle*/) {
    canReturn = true;
    if (bounceWall() == 1 && bounceCount < bounceTime()) {
        // the first rebound keeps full damage; the reduction holds from the second on
        if (bounceCount == 1) bounceReduce = reboundDamageReduce();
        BounceWall([this] {
            ++bounceCount;
            listDamaged.clear();  // the rebounded projectile may hit the same monsters again
        });
        return;
    }
    if (returnBullet() != 1) {
        Recycle();
        return;
    }
    isReturning = true;
    canReturn = false;
    listDamaged.clear();
}

void PlayerBullet::OnEntityCollision(EntityBase& victim) {
    const bool seen = HasDamaged(victim);
    // any hero projectile thaws a frozen monster at once
    if (victim.isFreezing && !seen) ElementAbilities::Thaw(victim);

    // on the way back: each monster once, at the return share of the damage
    if (isReturning) {
        if (seen) return;
        listDamaged.emplace_back(&victim);
        const std::int64_t back =
            static_cast<std::int64_t>(GetFinalDamage(damageReduce, damageReduce, bounceReduce)) * returnDamage() / 100;
        DealDamage(victim, static_cast<int>(back));
        return;
    }

    // the carrying projectile triggers every ability of its shooter, in list order, on a victim met for the first time
    if (canInstallAbility) {
        if (seen) return;
        if (EntityBase* source = sourceDamage.Get()) {
            const std::vector<EntityBase::Ability> abilities = source->abilityList;  // a trigger may change the list
            for (const EntityBase::Ability& ability : abilities) victim.TriggerAbility(ability);
        }
    }

    Knockback(victim, knockbackForce);

    // execute and headshot: the carrying projectile only, never a boss or a mini-boss
    // at or below the threshold, compared without a quotient (0.3f x 100 lies above 30)
    if (killMonsterLessHp() == 1 && canInstallAbility &&
        victim.health * 100.0f <=
            static_cast<float>(hpthresholdToKill()) * static_cast<float>(victim.stats.hp.baseValue) &&
        engine::Random::Range(0, 100) < executeChance && !IsBossKind(victim)) {
        Kill(victim);
        return;
    }
    if (headshot() == 1 && canInstallAbility && engine::Random::Range(0, 100) < headshotChance && !IsBossKind(victim)) {
        Kill(victim);
        return;
    }

    // ricochet: hit, then jump on to the next monster until the jumps are used up
    if (ricochet() == 1 && ricochetCount < ricochetTime() && canInstallAbility) {
        if (!seen) {
            DealDamage(victim, GetFinalDamage(damageReduce, 0, bounceReduce));
            damageReduce = std::max(damageReduce + ricochetDamageReduce(), -90);
            Ricochet(
                &victim, listRicochet, [this] { ++ricochetCount; }, [this] { ricochetCount = ricochetTime(); });
            listDamaged.emplace_back(&victim);
        }
        if (ricochetCount < ricochetTime()) return;
    }

    // pierce: each victim once, flying on; otherwise one hit and back to the pool
    if (piercing() == 1) {
        if (HasDamaged(victim)) return;
        DealDamage(victim, GetFinalDamage(damageReduce, damageReduce, bounceReduce));
        damageReduce = std::max(damageReduce + pierceDamageReduce(), -90);
        listDamaged.emplace_back(&victim);
        return;
    }
    if (!HasDamaged(victim)) DealDamage(victim, GetFinalDamage(0, 0, bounceReduce));
    Recycle();
}

void PlayerBullet::Kill(EntityBase& victim) {
    victim.TakeDamage(victim.stats.hp.baseValue, HitSource::Bullet, HitType::Headshot, sourceDamage.Get(), true);
    Recycle();
}
