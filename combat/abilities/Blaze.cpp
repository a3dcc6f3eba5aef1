#include "combat/abilities/Blaze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void Blaze::Trigger(EntityBase& target) {
    EntityBase* owner = OwnerFor(target);
    if (!owner) return;
    owner->StartCoroutine(ElementAbilities::Blaze(owner, &target, duration, Handle()));
}
