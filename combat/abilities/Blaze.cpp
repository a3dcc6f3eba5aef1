/*
 * Runs the burn as a coroutine on the owner, not on the victim, with only a weak hold on the
 * ability.
 */
#include "combat/abilities/Blaze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void FireElement::Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability) {
    owner.StartCoroutine(ElementAbilities::Blaze(&owner, &victim, duration, std::move(ability)));
}
