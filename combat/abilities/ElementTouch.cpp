/*
 * Keeps the owner and last victim as handles for the triggers. The victim is recorded even when
 * OwnerFor returns null.
 */
#include "combat/abilities/ElementTouch.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"

void ElementTouch::Install(EntityBase& owner) {
    attacker = &owner;
    ElementAbilities::SetRunHitEffect(hitEffect_, hitSoundId_);
}

EntityBase* ElementTouch::OwnerFor(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    return owner && target.gameObject().activeInHierarchy() ? owner : nullptr;
}
