/*
 * Sets a flag and writes 40 to the same stat that ShurikenPassive gives 25.
 */
#include "combat/abilities/WeaponReturnDmgIncreases.h"

#include "combat/EntityBase.h"

void WeaponReturnDmgIncreases::Install(EntityBase& owner) {
    owner.abilityStats.weaponReturnDamageIncrease = 1;
    owner.SetAbilityShare(&Stats::weaponReturnDamage, 40);
}
