/*
 * Sets rhythm and sound only; damage and attack speed percent stay untouched.
 */
#include "combat/abilities/BowPassive.h"

#include "combat/EntityBase.h"

void BowPassive::Install(EntityBase& owner) {
    owner.baseAttackSpeed = 1;
    owner.attackSoundId = 20;
}
