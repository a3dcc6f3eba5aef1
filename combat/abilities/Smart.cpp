/*
 * The experience share goes to any owner, the two extra levels only to a CharacterControl.
 */
#include "combat/abilities/Smart.h"

#include "combat/CharacterControl.h"
#include "combat/EntityBase.h"

void Smart::Install(EntityBase& owner) {
    owner.SetAbilityShare(&Stats::bonusExpPercent, 30);
    if (auto* hero = dynamic_cast<CharacterControl*>(&owner)) hero->maxLevel += 2;
}
