/*
 * Runs the lightning chain as a coroutine on the owner, passing the ability on as a weak pointer.
 */
#include "combat/abilities/Bolt.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void LightningElement::Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability) {
    if (victim.IsDead()) return;
    owner.StartCoroutine(ElementAbilities::SummonLightning(&owner, &victim, std::move(ability)));
}
