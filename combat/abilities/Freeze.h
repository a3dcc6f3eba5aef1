#pragma once
// On hit: the victim freezes for 1 s; it can freeze again after it thaws. Installed, ice becomes the
// run's hit effect, with sound 9.

#include "combat/abilities/ElementTouch.h"

#include <string_view>

class Freeze : public ElementTouch {
public:
    static constexpr std::string_view hitEffect = "IceHit";  // of "ParticlePrefab"
    static constexpr int hitSoundId = 9;
    static constexpr float duration = 1;  // seconds

    Freeze() : ElementTouch(hitEffect, hitSoundId) {}
    void Trigger(EntityBase& target) override;
};
