/*
 * Sets the owner's agility value to 1, so installing again changes nothing.
 */
#include "combat/abilities/Agility.h"

#include "combat/EntityBase.h"

void Agility::Install(EntityBase& owner) { owner.abilityStats.agility = 1; }
