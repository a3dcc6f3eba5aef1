#pragma once
// On hit: the victim is poisoned until it dies (30 % of the hero's projectile damage a second), once per
// victim. Installed, poison becomes the run's hit effect, with sound 11.

#include "core/ConfigAbility.h"

class PoisonTouch : public Config::AbilityBase {
public:
    static constexpr int hitSoundId = 11;

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
