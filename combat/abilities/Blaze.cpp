#include "combat/abilities/Blaze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"

void Blaze::Install(EntityBase& owner) {
    attacker = &owner;
    ElementAbilities::SetRunHitEffect("FireHit", hitSoundId);
}

void Blaze::Trigger(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    if (!owner || !target.gameObject().activeInHierarchy()) return;
    owner->StartCoroutine(ElementAbilities::Blaze(owner, &target, duration, Handle()));
}
