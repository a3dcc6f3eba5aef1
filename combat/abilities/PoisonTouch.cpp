#include "combat/abilities/PoisonTouch.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"

void PoisonTouch::Install(EntityBase& owner) {
    attacker = &owner;
    ElementAbilities::SetRunHitEffect("PoisonHit", hitSoundId);
}

void PoisonTouch::Trigger(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    if (!owner || !target.gameObject().activeInHierarchy()) return;
    owner->StartCoroutine(ElementAbilities::Poison(owner, &target));
}
