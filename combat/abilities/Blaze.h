#pragma once
// On hit: the victim blazes for 2 s (a hit of 15 % of the hero's projectile damage every quarter
// second); it can blaze again once that burn is over. Installed, fire becomes the run's hit effect, with sound 8.

#include "core/ConfigAbility.h"

class Blaze : public Config::AbilityBase {
public:
    static constexpr int hitSoundId = 8;
    static constexpr float duration = 2;  // seconds of burning

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
