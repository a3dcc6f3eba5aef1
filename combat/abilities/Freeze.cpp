#include "combat/abilities/Freeze.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"

void Freeze::Install(EntityBase& owner) {
    attacker = &owner;
    ElementAbilities::SetRunHitEffect("IceHit", hitSoundId);
}

void Freeze::Trigger(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    if (!owner || !target.gameObject().activeInHierarchy()) return;
    owner->StartCoroutine(ElementAbilities::Freeze(owner, &target, duration, Handle()));
}
