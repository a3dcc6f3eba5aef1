/*
 * Adds 20 points to the base dodge percent; repeated installs add up.
 */
#include "combat/abilities/DodgeMaster.h"

#include "combat/EntityBase.h"

void DodgeMaster::Install(EntityBase& owner) { owner.stats.dodgePercent.baseValue += 20; }
