/*
 * Sets a flag, so a second install has no further effect.
 */
#include "combat/abilities/Fury.h"

#include "combat/EntityBase.h"

void Fury::Install(EntityBase& owner) { owner.abilityStats.fury = 1; }
