/*
 * Sets the flag and records the loss as a negative percentage share.
 */
#include "combat/abilities/PiercingShot.h"

#include "combat/EntityBase.h"

void PiercingShot::Install(EntityBase& owner) {
    owner.stats.piercingShot.baseValue = 1;
    owner.SetAbilityShare(&Stats::bulletEjectDmgReducePercent, -33);
}
