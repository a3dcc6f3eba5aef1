/*
 * Stores the level and its clone time: level 5 gives 8 s.
 */
#include "combat/abilities/SummonShadowClone.h"

#include "combat/EntityBase.h"

void SummonShadowClone::Install(EntityBase& owner) {
    owner.abilityStats.summonShadowClone = Level();
    owner.abilityStats.shadowDuration = seconds[Index()];
}
