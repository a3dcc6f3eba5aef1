#pragma once
// On hit: the victim is poisoned until it dies (30 % of the hero's projectile damage a second), once per
// victim. Installed, poison becomes the run's hit effect, with sound 11.

#include "combat/abilities/ElementTouch.h"

#include <string_view>

class PoisonTouch : public ElementTouch {
public:
    static constexpr std::string_view hitEffect = "PoisonHit";  // of "ParticlePrefab"
    static constexpr int hitSoundId = 11;

    PoisonTouch() : ElementTouch(hitEffect, hitSoundId) {}
    void Trigger(EntityBase& target) override;
};
