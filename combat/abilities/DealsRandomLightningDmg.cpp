/*
 * Overwrites the level and the wave count together; level 3 gives 4 waves.
 */
#include "combat/abilities/DealsRandomLightningDmg.h"

#include "combat/EntityBase.h"

void DealsRandomLightningDmg::Install(EntityBase& owner) {
    owner.abilityStats.dealRandomLightningDamage = Level();
    owner.abilityStats.maxCountLightningDealDamage = waves[Index()];
}
