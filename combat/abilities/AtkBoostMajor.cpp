/*
 * Adds to the base percent, so installs stack: two give 60.
 */
#include "combat/abilities/AtkBoostMajor.h"

#include "combat/EntityBase.h"

void AtkBoostMajor::Install(EntityBase& owner) { owner.stats.damageBoostPercent.baseValue += 30; }
