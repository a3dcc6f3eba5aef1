/*
 * Sets a flag at install; the freeze itself is not started here.
 */
#include "combat/abilities/FreezeEnemiesWhoHitYou.h"

#include "combat/EntityBase.h"

void FreezeEnemiesWhoHitYou::Install(EntityBase& owner) { owner.abilityStats.freezeEnemiesWhoHitYou = 1; }
