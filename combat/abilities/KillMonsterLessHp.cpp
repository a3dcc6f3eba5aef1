/*
 * Writes a flag that enables the kill and a share holding its 30 % limit.
 */
#include "combat/abilities/KillMonsterLessHp.h"

#include "combat/EntityBase.h"

void KillMonsterLessHp::Install(EntityBase& owner) {
    owner.stats.killMonsterLessHp.baseValue = 1;
    owner.SetAbilityShare(&Stats::killMonsterLessHpPercent, 30);
}
