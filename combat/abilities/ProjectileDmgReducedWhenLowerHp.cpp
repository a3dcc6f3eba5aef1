/*
 * Stores the level and its percentage on the owner: level 4 gives a 20 % share.
 */
#include "combat/abilities/ProjectileDmgReducedWhenLowerHp.h"

#include "combat/EntityBase.h"

void ProjectileDmgReducedWhenLowerHp::Install(EntityBase& owner) {
    owner.abilityStats.projectileDamageDecreaseWhenLowHp = Level();
    owner.SetAbilityShare(&Stats::projectileReducePercent, reduce[Index()]);
}
