/*
 * Remembers the hero at Install, then at a hit hooks the hero's heal onto the victim's death.
 */
#include "combat/abilities/Bloodthirst.h"

#include "combat/CharacterControl.h"
#include "engine/core/Lifetime.h"

void Bloodthirst::Install(EntityBase& owner) {
    attacker = &owner;
    owner.abilityStats.bloodThirst = 1;
}

void Bloodthirst::Trigger(EntityBase& target) {
    victim = &target;
    if (target.unitType == UnitType::Barrel) return;
    // An owner that is gone or is not a CharacterControl gives null here, and nothing is
    // subscribed.
    auto* hero = dynamic_cast<CharacterControl*>(attacker.Get());
    if (!hero) return;
    target.beforeDeadCallback.Add({hero, &CharacterControl::BloodThirst, engine::Lifetime::Of(*hero)});
}
