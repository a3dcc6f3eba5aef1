#include "combat/abilities/Freeze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void Freeze::Trigger(EntityBase& target) {
    EntityBase* owner = OwnerFor(target);
    if (!owner) return;
    owner->StartCoroutine(ElementAbilities::Freeze(owner, &target, duration, Handle()));
}
