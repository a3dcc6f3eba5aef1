/*
 * Each install raises the count by one; the flag stays 1.
 */
#include "combat/abilities/SideArrows.h"

#include "combat/EntityBase.h"

void SideArrows::Install(EntityBase& owner) {
    owner.stats.sideArrows.baseValue = 1;
    owner.abilityStats.sideArrowCount += 1;
}
