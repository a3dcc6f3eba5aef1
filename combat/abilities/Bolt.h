#pragma once
// On hit: lightning chains from the victim to every other monster within 3 (a quarter of the hit's base damage
// each); the same victim can chain again a second later. Installed, lightning becomes the run's hit effect, with
// sound 10.

#include "combat/abilities/ElementTouch.h"

#include <string_view>

class Bolt : public ElementTouch {
public:
    static constexpr std::string_view hitEffect = "LightningHit";  // of "ParticlePrefab"
    static constexpr int hitSoundId = 10;

    Bolt() : ElementTouch(hitEffect, hitSoundId) {}
    void Trigger(EntityBase& target) override;
};
