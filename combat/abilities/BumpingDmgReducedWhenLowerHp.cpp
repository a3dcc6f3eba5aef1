/*
 * Records the level and sets that level's contact damage share, 20 at level 3.
 */
#include "combat/abilities/BumpingDmgReducedWhenLowerHp.h"

#include "combat/EntityBase.h"

void BumpingDmgReducedWhenLowerHp::Install(EntityBase& owner) {
    owner.abilityStats.bumpingDamageDecreaseWhenLowHp = Level();
    owner.SetAbilityShare(&Stats::collisionReducePercent, reduce[Index()]);
}
