/*
 * Arms a monster when it is hit, so that its death sets off a ring of shots. Install fetches the
 * shot template once, Trigger hooks a handler onto the victim's death event, and that handler
 * calls Burst, which fires through the victim's own weapon control on the hero's behalf.
 */
#include "combat/abilities/DeathNova.h"

#include "combat/EnemyBase.h"
#include "combat/WeaponControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Templates.h"

void DeathNova::Install(EntityBase& owner) {
    attacker = &owner;
    bullet = engine::Templates::Get("BulletPrefab/Bullet_Small");  // the entry of the list "BulletPrefab"
}

void DeathNova::Trigger(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    if (target.isBoss || !owner) return;
    // The handler takes its own references instead of reading the members: victim is overwritten
    // by the next hit, and the ability object itself may be gone when the monster dies.
    const engine::LifeRef<EntityBase> hero(owner);
    const engine::LifeRef<EntityBase> monster(&target);
    const engine::Ref<const engine::GameObject> shot = bullet;
    // the position the event passes is not used: the burst starts where the victim is now
    target.onDeathAtPosition.Add(engine::Event<engine::Vector3>::Handler(
        [hero, monster, shot](engine::Vector3 /*at*/) {
            if (EntityBase* h = hero.Get(); h && monster.Get()) Burst(*h, *monster.Get(), shot.Get());
        },
        engine::Lifetime::Of(*owner)));
}

void DeathNova::Burst(EntityBase& hero, EntityBase& monster, const engine::GameObject* shot) {
    auto* enemy = dynamic_cast<EnemyBase*>(&monster);
    // The shots need the monster's gun, so a victim that is no EnemyBase or has no weaponControl
    // dies without flash or burst.
    if (!enemy || !enemy->weaponControl) return;
    WeaponControl& gun = *enemy->weaponControl;
    const engine::Vector3 at = monster.transform().position();
    EnemyBase::SpawnParticle(flash, {at.x, height, at.z}, engine::math::Identity());
    for (const int angle : angles) {
        // The height is an absolute y of 0.5, whatever the monster's own height.
        gun.CreateSecondBullet(static_cast<float>(angle), 1, {at.x, height, at.z}, gun.firePointRadius, shot, hero,
                               damageModifier);
    }
}
