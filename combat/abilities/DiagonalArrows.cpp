/*
 * Each install raises the count by one; the base value stays 1.
 */
#include "combat/abilities/DiagonalArrows.h"

#include "combat/EntityBase.h"

void DiagonalArrows::Install(EntityBase& owner) {
    owner.stats.diagonalArrows.baseValue = 1;
    owner.abilityStats.diagonalArrowCount += 1;
}
