/*
 * Each install adds one to the count, while the base value stays 1.
 */
#include "combat/abilities/FrontArrow.h"

#include "combat/EntityBase.h"

void FrontArrow::Install(EntityBase& owner) {
    owner.stats.frontArrow.baseValue = 1;
    owner.abilityStats.frontArrowCount += 1;
}
