/*
 * Runs the poison as a coroutine on the owner, not on the victim it hurts.
 */
#include "combat/abilities/PoisonTouch.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void PoisonElement::Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> /*ability*/) {
    owner.StartCoroutine(ElementAbilities::Poison(&owner, &victim));
}
