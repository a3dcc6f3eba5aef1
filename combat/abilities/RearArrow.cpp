/*
 * The flag stays 1 while the count grows with each install.
 */
#include "combat/abilities/RearArrow.h"

#include "combat/EntityBase.h"

void RearArrow::Install(EntityBase& owner) {
    owner.stats.rearArrows.baseValue = 1;
    owner.abilityStats.rearArrowCount += 1;
}
