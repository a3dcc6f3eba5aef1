/*
 * Install assigns 1 rather than adding, so repeated installs do not stack.
 */
#include "combat/abilities/PoisonAllEnemiesInRoom.h"

#include "combat/EntityBase.h"

void PoisonAllEnemiesInRoom::Install(EntityBase& owner) { owner.abilityStats.poisonAllEnemiesInRoom = 1; }
