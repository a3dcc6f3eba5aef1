#include "combat/abilities/PoisonTouch.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void PoisonTouch::Trigger(EntityBase& target) {
    EntityBase* owner = OwnerFor(target);
    if (!owner) return;
    owner->StartCoroutine(ElementAbilities::Poison(owner, &target));
}
