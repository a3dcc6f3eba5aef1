/*
 * Marks the owner with a flag; installing it again does not stack.
 */
#include "combat/abilities/Grace.h"

#include "combat/EntityBase.h"

void Grace::Install(EntityBase& owner) { owner.abilityStats.grace = 1; }
