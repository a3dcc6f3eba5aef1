/*
 * Copies the level's cells to the owner: level 3 burns 2 monsters for 2.2 s.
 */
#include "combat/abilities/RandomlyBurnEnemies.h"

#include "combat/EntityBase.h"

void RandomlyBurnEnemies::Install(EntityBase& owner) {
    owner.abilityStats.randomlyBurnEnemy = Level();
    owner.abilityStats.numberOfEnemyBurn = count[Index()];
    owner.abilityStats.burnDuration = seconds[Index()];
}
