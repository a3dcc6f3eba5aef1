/*
 * Raises a flag in the owner's ability stats; a repeated install adds nothing.
 */
#include "combat/abilities/LightningDmgNearestEnemies.h"

#include "combat/EntityBase.h"

void LightningDmgNearestEnemies::Install(EntityBase& owner) { owner.abilityStats.lightningDamageNearestYou = 1; }
