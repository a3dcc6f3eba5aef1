/*
 * Copies the level's cells to the owner: level 3 gives a 22 % chance and 2 s.
 */
#include "combat/abilities/InvincibleAfterRevive.h"

#include "combat/EntityBase.h"

void InvincibleAfterRevive::Install(EntityBase& owner) {
    owner.abilityStats.invincibleAfterRevive = Level();
    owner.abilityStats.reviveChance = chance[Index()];
    owner.abilityStats.invincibleTime = seconds[Index()];
}
