/*
 * Rescales damage and attack speed percent as they stand at install, so order matters: 100 with 12
 * added before gives 168, with 12 added after gives 162.
 */
#include "combat/abilities/DarggerPassive.h"

#include "combat/EntityBase.h"
#include "core/Rounding.h"

void DarggerPassive::Install(EntityBase& owner) {
    Stats& s = owner.stats;
    s.damageBullet.baseValue = Rounding::RoundToInt(static_cast<float>(s.damageBullet.baseValue) * 0.85f);
    owner.baseAttackSpeed = 1;
    s.attackSpeedPercent.baseValue = Rounding::RoundToInt(static_cast<float>(s.attackSpeedPercent.baseValue) * 1.5f);
    owner.attackSoundId = 21;
}
