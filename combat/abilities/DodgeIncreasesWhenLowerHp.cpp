/*
 * Copies the level and its table entry to the owner: level 3 stores 3 and 12 percent.
 */
#include "combat/abilities/DodgeIncreasesWhenLowerHp.h"

#include "combat/EntityBase.h"

void DodgeIncreasesWhenLowerHp::Install(EntityBase& owner) {
    owner.abilityStats.dodgeIncreaseWhenLowHp = Level();
    owner.abilityStats.dodgeIncreaseValue = dodge[Index()];
}
