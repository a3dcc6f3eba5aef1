#pragma once
// On hit: lightning chains from the victim to every other monster within 3 (a quarter of the hit's base damage
// each); the same victim can chain again a second later. Installed, lightning becomes the run's hit effect, with
// sound 10.

#include "core/ConfigAbility.h"

class Bolt : public Config::AbilityBase {
public:
    static constexpr int hitSoundId = 10;

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
