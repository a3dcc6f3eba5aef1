/*
 * Marks the owner with a 1 and changes no attack speed itself.
 */
#include "combat/abilities/AtsBoostAfterEnterRoom.h"

#include "combat/EntityBase.h"

void AtsBoostAfterEnterRoom::Install(EntityBase& owner) { owner.abilityStats.atsBoostAfterEnterRoom = 1; }
