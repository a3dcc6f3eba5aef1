#include "combat/abilities/HolyTouch.h"

#include "combat/EnemyBase.h"
#include "combat/WeaponControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

void HolyTouch::Install(EntityBase& owner) {
    attacker = &owner;
    bullet = engine::Templates::Get("BulletPrefab/Bullet_Small");  // the entry of the list "BulletPrefab"
}

void HolyTouch::Trigger(EntityBase& target) {
    victim = &target;
    if (target.isBoss) return;  // the marker stays: never on a boss
    EntityBase* owner = attacker.Get();
    auto* monster = dynamic_cast<EnemyBase*>(&target);
    if (owner && monster && monster->weaponControl) {
        WeaponControl& gun = *monster->weaponControl;
        for (const float side : {0.0f, 180.0f}) {
            gun.CreateSecondBullet(side, 1, gun.FirePoint(), fireRadius, bullet.Get(), *owner, damageModifier);
        }
        const engine::Vector3 at = target.transform().position();
        EnemyBase::SpawnParticle(flash, {at.x, flashHeight, at.z}, engine::math::Identity());
    }
    // re-armed at once: the next carrying hit fires again
    target.UninstallAbility(Handle().lock());
}
