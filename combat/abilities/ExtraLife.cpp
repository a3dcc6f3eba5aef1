/*
 * Sets a flag on the owner; installing it twice grants no second life.
 */
#include "combat/abilities/ExtraLife.h"

#include "combat/EntityBase.h"

void ExtraLife::Install(EntityBase& owner) { owner.abilityStats.extraLife = 1; }
