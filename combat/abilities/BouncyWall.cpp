/*
 * Installing again adds one more rebound, while the bouncyWall value stays 1.
 */
#include "combat/abilities/BouncyWall.h"

#include "combat/EntityBase.h"

void BouncyWall::Install(EntityBase& owner) {
    owner.stats.bouncyWall.baseValue = 1;
    owner.abilityStats.bounceTime += 1;
    owner.SetAbilityShare(&Stats::reboundHitDmgReducePercent, -50);
}
