#pragma once
// On hit: the victim freezes for 1 s; it can freeze again after it thaws. Installed, ice becomes the
// run's hit effect, with sound 9.

#include "combat/abilities/ElementTouch.h"

struct IceElement {
    static constexpr std::string_view hitEffect = "IceHit";
    static constexpr int hitSoundId = 9;
    static constexpr float duration = 1;  // seconds
    static void Start(EntityBase& owner, EntityBase& victim, std::weak_ptr<Config::AbilityBase> ability);
};
using Freeze = ElementTouchOf<IceElement>;
