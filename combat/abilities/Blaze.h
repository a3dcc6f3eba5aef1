#pragma once
// On hit: the victim blazes for 2 s (a hit of 15 % of the hero's projectile damage every quarter
// second); it can blaze again once that burn is over. Installed, fire becomes the run's hit effect, with sound 8.

#include "combat/abilities/ElementTouch.h"

struct FireElement {
    static constexpr std::string_view hitEffect = "FireHit";
    static constexpr int hitSoundId = 8;
    static constexpr float duration = 2;  // seconds of burning
    static void Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability);
};
using Blaze = ElementTouchOf<FireElement>;
