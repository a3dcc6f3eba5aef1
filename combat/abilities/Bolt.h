#pragma once
// On hit: lightning chains from the victim to every other monster within 3 (a quarter of the hit's base damage
// each); the same victim can chain again a second later. Installed, lightning becomes the run's hit effect, with
// sound 10. A victim already dead starts no chain.

#include "combat/abilities/ElementTouch.h"

struct LightningElement {
    static constexpr std::string_view hitEffect = "LightningHit";
    static constexpr int hitSoundId = 10;
    static void Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability);
};
using Bolt = ElementTouchOf<LightningElement>;
