/*
 * Adds to the base percent, so two installs give 50.
 */
#include "combat/abilities/AtsBoostMajor.h"

#include "combat/EntityBase.h"

void AtsBoostMajor::Install(EntityBase& owner) { owner.stats.attackSpeedPercent.baseValue += 25; }
