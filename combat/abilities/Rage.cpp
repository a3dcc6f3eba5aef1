/*
 * Marks the owner with a flag; no damage is worked out here.
 */
#include "combat/abilities/Rage.h"

#include "combat/EntityBase.h"

void Rage::Install(EntityBase& owner) { owner.abilityStats.rage = 1; }
