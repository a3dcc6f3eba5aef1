/*
 * Only sets the flag; no burning starts here, and repeats change nothing.
 */
#include "combat/abilities/FlameDmgNearbyEnemies.h"

#include "combat/EntityBase.h"

void FlameDmgNearbyEnemies::Install(EntityBase& owner) { owner.abilityStats.flameDamageNearbyEnemies = 1; }
