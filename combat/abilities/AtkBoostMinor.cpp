/*
 * Adds to the same cell as AtkBoostMajor; both together give 45.
 */
#include "combat/abilities/AtkBoostMinor.h"

#include "combat/EntityBase.h"

void AtkBoostMinor::Install(EntityBase& owner) { owner.stats.damageBoostPercent.baseValue += 15; }
