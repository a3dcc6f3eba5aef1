#pragma once
// On hit: the victim freezes for 1 s; it can freeze again after it thaws. Installed, ice becomes the
// run's hit effect, with sound 9.

#include "core/ConfigAbility.h"

class Freeze : public Config::AbilityBase {
public:
    static constexpr int hitSoundId = 9;
    static constexpr float duration = 1;  // seconds

    void Install(EntityBase& owner) override;
    void Trigger(EntityBase& target) override;
};
