/*
 * Hosts the freeze on the owner and passes the ability along, so the victim can be re-armed after
 * it.
 */
#include "combat/abilities/Freeze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void IceElement::Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability) {
    owner.StartCoroutine(ElementAbilities::Freeze(&owner, &victim, duration, std::move(ability)));
}
