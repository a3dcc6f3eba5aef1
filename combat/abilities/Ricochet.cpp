/*
 * Turns the flag on and records the loss as -33 percent.
 */
#include "combat/abilities/Ricochet.h"

#include "combat/EntityBase.h"

void Ricochet::Install(EntityBase& owner) {
    owner.stats.ricochet.baseValue = 1;
    owner.SetAbilityShare(&Stats::ricochetDmgReducePercent, -33);
}
