/*
 * Rewrites the owner's attack values and installs a second ability by id, skipping it when none is
 * created.
 */
#include "combat/abilities/ShurikenPassive.h"

#include "combat/EntityBase.h"
#include "core/GameMaster.h"
#include "core/Rounding.h"

void ShurikenPassive::Install(EntityBase& owner) {
    Stats& s = owner.stats;
    // Compounds on a repeated install: 50 becomes 40, then 32.
    s.damageBullet.baseValue = Rounding::RoundToInt(static_cast<float>(s.damageBullet.baseValue) * 0.8f);
    owner.baseAttackSpeed = 1;
    s.returnBullet.baseValue = 1;
    if (auto nested = GameMaster::CreateInstanceAbilityClass(returnAbilityId)) owner.InstallAbility(std::move(nested));
    owner.attackSoundId = 22;
    owner.SetAbilityShare(&Stats::weaponReturnDamage, 25);
}
