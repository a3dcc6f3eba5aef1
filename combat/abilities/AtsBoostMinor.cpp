/*
 * Adds to the same cell as AtsBoostMajor; both together give 37.
 */
#include "combat/abilities/AtsBoostMinor.h"

#include "combat/EntityBase.h"

void AtsBoostMinor::Install(EntityBase& owner) { owner.stats.attackSpeedPercent.baseValue += 12; }
