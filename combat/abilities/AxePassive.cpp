/*
 * Scales the damage and attack speed percent the owner has at install, so boosts added later are
 * not scaled.
 */
#include "combat/abilities/AxePassive.h"

#include "combat/EntityBase.h"
#include "core/Rounding.h"

void AxePassive::Install(EntityBase& owner) {
    Stats& s = owner.stats;
    s.damageBullet.baseValue = Rounding::RoundToInt(static_cast<float>(s.damageBullet.baseValue) * 1.45f);
    owner.baseAttackSpeed = 1;
    owner.attackSoundId = 19;
    // The cast drops the fraction: 110 gives 93.5 and is stored as 93.
    s.attackSpeedPercent.baseValue = static_cast<int>(static_cast<float>(s.attackSpeedPercent.baseValue) * 0.85f);
}
