#include "combat/abilities/Bolt.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"

void Bolt::Trigger(EntityBase& target) {
    EntityBase* owner = OwnerFor(target);
    if (!owner || target.IsDead()) return;
    owner->StartCoroutine(ElementAbilities::SummonLightning(owner, &target, Handle()));
}
