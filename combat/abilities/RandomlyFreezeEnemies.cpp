/*
 * Copies the level's cells to the owner: level 4 freezes 4 monsters for 2.2 s.
 */
#include "combat/abilities/RandomlyFreezeEnemies.h"

#include "combat/EntityBase.h"

void RandomlyFreezeEnemies::Install(EntityBase& owner) {
    owner.abilityStats.randomlyFreezeEnemy = Level();
    owner.abilityStats.numberOfEnemyFreeze = count[Index()];
    owner.abilityStats.freezeDuration = seconds[Index()];
}
