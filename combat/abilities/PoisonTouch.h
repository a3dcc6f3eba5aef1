#pragma once
// On hit: the victim is poisoned until it dies (30 % of the hero's projectile damage a second), once per
// victim. Installed, poison becomes the run's hit effect, with sound 11.

#include "combat/abilities/ElementTouch.h"

struct PoisonElement {
    static constexpr std::string_view hitEffect = "PoisonHit";
    static constexpr int hitSoundId = 11;
    static void Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability);
};
using PoisonTouch = ElementTouchOf<PoisonElement>;
