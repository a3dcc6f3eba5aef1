#include "combat/abilities/Bolt.h"

#include "combat/EntityBase.h"
#include "combat/abilities/ElementAbilities.h"
#include "engine/core/GameObject.h"

void Bolt::Install(EntityBase& owner) {
    attacker = &owner;
    ElementAbilities::SetRunHitEffect("LightningHit", hitSoundId);
}

void Bolt::Trigger(EntityBase& target) {
    victim = &target;
    EntityBase* owner = attacker.Get();
    if (!owner || target.IsDead() || !target.gameObject().activeInHierarchy()) return;
    owner->StartCoroutine(ElementAbilities::SummonLightning(owner, &target, Handle()));
}
